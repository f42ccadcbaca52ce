// Codes decoded by the numbering scheme's rules: a table of the Review's
// examples and of the scheme's edge cases, each with every answer expected,
// then the codes of the shipped data files and the whole range of int.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ZqPDGCode.hh"
#include "ZqTestSupport.hh"

namespace {

using Kind = ZqPDGCode::Kind;
using ::testing::HasSubstr;

// One row of the table. The rows below fill it by position, so a new field must go in at the same
// place in each of them. An empty optional is an expectation of its own: the decoder must give no
// answer there.
struct Expected {
  int code;
  // In thirds of the elementary charge, so that quarks stay whole: the u quark has 2 and 211, with
  // charge +1, has 3.
  std::optional<int> threeCharge;
  // Held as 2J+1, 2S+1 and 2L+1, so 1 stands for 0 and 2 for a half. 443 expects 3, 3 and 1, which
  // is J 1, S 1 and L 0.
  std::optional<int> jSpin, sSpin, lSpin;
  // Must be listed in the order of the enumeration, since the test collects them in that order and
  // compares the two vectors element by element.
  std::vector<Kind> kinds;
  // The flavours the code holds, as letters.
  std::string flavours;
  // Differs from distinctAnti for composite particles: 211 has an anti-particle, -211, but is not
  // fundamental, so its row holds false and then true.
  bool fundamentalAnti;
  // Has three states: true when the negative code is another particle, false when the particle is
  // its own, and empty when the code does not tell, as for 81.
  std::optional<bool> distinctAnti;
  // The quark content that Description() gives, or "" for none.
  std::string content;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Expected. A failing case then shows its code instead of the raw bytes of the row.
void PrintTo(const Expected& e, std::ostream* out) { *out << e.code; }

// Short form for the int columns of the table. The column of distinctAnti is an optional bool and
// writes std::nullopt itself.
const std::optional<int> none;

// clang-format off
const Expected validCodes[] = {
    // Quarks, leptons, gauge bosons and the Higgs.
    {1, -1, 2, none, none, {ZqPDGCode::quark, ZqPDGCode::smQuark}, "d", true, true, "quarks d"},
    {-6, -2, 2, none, none, {ZqPDGCode::quark, ZqPDGCode::smQuark}, "t", true, true, "quarks anti-t"},
    {7, -1, 2, none, none, {ZqPDGCode::quark}, "", true, true, ""},
    {11, -3, 2, none, none, {ZqPDGCode::lepton, ZqPDGCode::smLepton}, "", true, true, "no quarks"},
    {-11, 3, 2, none, none, {ZqPDGCode::lepton, ZqPDGCode::smLepton}, "", true, true, "no quarks"},
    {18, 0, 2, none, none, {ZqPDGCode::lepton}, "", true, true, "no quarks"},
    {21, 0, 3, none, none, {ZqPDGCode::gaugeBosonOrHiggs, ZqPDGCode::smGaugeBosonOrHiggs}, "", false, false, "no quarks"},
    {-24, -3, 3, none, none, {ZqPDGCode::gaugeBosonOrHiggs, ZqPDGCode::smGaugeBosonOrHiggs}, "", true, true, "no quarks"},
    {25, 0, 1, none, none, {ZqPDGCode::gaugeBosonOrHiggs, ZqPDGCode::smGaugeBosonOrHiggs}, "", false, false, "no quarks"},
    {37, 3, 1, none, none, {ZqPDGCode::gaugeBosonOrHiggs}, "", true, true, "no quarks"},
    {39, 0, 5, none, none, {ZqPDGCode::gaugeBosonOrHiggs, ZqPDGCode::specialParticle}, "", false, false, "no quarks"},
    {42, -1, none, none, none, {ZqPDGCode::gaugeBosonOrHiggs, ZqPDGCode::specialParticle}, "", true, true, "no quarks"},
    {81, none, none, none, none, {ZqPDGCode::generatorSpecific}, "", false, std::nullopt, ""},
    {-100, none, none, none, none, {ZqPDGCode::generatorSpecific}, "", false, std::nullopt, ""},
    {3901, none, none, none, none, {ZqPDGCode::generatorSpecific}, "", false, std::nullopt, ""},
    {999, none, none, none, none, {ZqPDGCode::generatorSpecific}, "", false, std::nullopt, ""},
    {110, 0, none, none, none, {ZqPDGCode::specialParticle}, "", false, false, ""},
    {990, 0, none, none, none, {ZqPDGCode::specialParticle}, "", false, false, ""},
    {9990, 0, none, none, none, {ZqPDGCode::specialParticle}, "", false, false, ""},
    // Mesons: the sign follows the heavier quark, nL and J give L and S.
    {211, 3, 1, 1, 1, {ZqPDGCode::meson, ZqPDGCode::hadron}, "du", false, true, "quarks u anti-d"},
    {-321, -3, 1, 1, 1, {ZqPDGCode::meson, ZqPDGCode::hadron}, "us", false, true, "quarks s anti-u"},
    {511, 0, 1, 1, 1, {ZqPDGCode::meson, ZqPDGCode::hadron}, "db", false, true, "quarks d anti-b"},
    {541, 3, 1, 1, 1, {ZqPDGCode::meson, ZqPDGCode::hadron}, "cb", false, true, "quarks c anti-b"},
    {-411, -3, 1, 1, 1, {ZqPDGCode::meson, ZqPDGCode::hadron}, "dc", false, true, "quarks d anti-c"},
    {443, 0, 3, 3, 1, {ZqPDGCode::meson, ZqPDGCode::hadron}, "c", false, false, "quarks c anti-c"},
    {100553, 0, 3, 3, 1, {ZqPDGCode::meson, ZqPDGCode::hadron}, "b", false, false, "quarks b anti-b"},
    {10441, 0, 1, 3, 3, {ZqPDGCode::meson, ZqPDGCode::hadron}, "c", false, false, "quarks c anti-c"},
    {10443, 0, 3, 1, 3, {ZqPDGCode::meson, ZqPDGCode::hadron}, "c", false, false, "quarks c anti-c"},
    {20443, 0, 3, 3, 3, {ZqPDGCode::meson, ZqPDGCode::hadron}, "c", false, false, "quarks c anti-c"},
    {445, 0, 5, 3, 3, {ZqPDGCode::meson, ZqPDGCode::hadron}, "c", false, false, "quarks c anti-c"},
    {30443, 0, 3, 3, 5, {ZqPDGCode::meson, ZqPDGCode::hadron}, "c", false, false, "quarks c anti-c"},
    {10115, 0, 5, 1, 5, {ZqPDGCode::meson, ZqPDGCode::hadron}, "d", false, false, "quarks a mixture of d anti-d and u anti-u"},
    // n = 9: not a plain quark system, no L and S.
    {9010221, 0, 1, none, none, {ZqPDGCode::meson, ZqPDGCode::hadron}, "u", false, false, "quarks a mixture of d anti-d, u anti-u and s anti-s"},
    {-9000211, -3, 1, none, none, {ZqPDGCode::meson, ZqPDGCode::hadron}, "du", false, true, "quarks d anti-u"},
    // The mixtures of a neutral meson and its anti-particle.
    {111, 0, 1, 1, 1, {ZqPDGCode::meson, ZqPDGCode::hadron}, "d", false, false, "quarks a mixture of d anti-d and u anti-u"},
    {331, 0, 1, 1, 1, {ZqPDGCode::meson, ZqPDGCode::hadron}, "s", false, false, "quarks a mixture of d anti-d, u anti-u and s anti-s"},
    {310, 0, 1, 1, 1, {ZqPDGCode::meson, ZqPDGCode::hadron}, "ds", false, false, "quarks a mixture of d anti-s and s anti-d"},
    {130, 0, 1, 1, 1, {ZqPDGCode::meson, ZqPDGCode::hadron}, "ds", false, false, "quarks a mixture of d anti-s and s anti-d"},
    {150, 0, 1, 1, 1, {ZqPDGCode::meson, ZqPDGCode::hadron}, "db", false, false, "quarks a mixture of d anti-b and b anti-d"},
    {510, 0, 1, 1, 1, {ZqPDGCode::meson, ZqPDGCode::hadron}, "db", false, false, "quarks a mixture of d anti-b and b anti-d"},
    {350, 0, 1, 1, 1, {ZqPDGCode::meson, ZqPDGCode::hadron}, "sb", false, false, "quarks a mixture of s anti-b and b anti-s"},
    {530, 0, 1, 1, 1, {ZqPDGCode::meson, ZqPDGCode::hadron}, "sb", false, false, "quarks a mixture of s anti-b and b anti-s"},
    // Baryons: Lambda-like order, and the N and Delta families' own orders.
    {2212, 3, 2, none, none, {ZqPDGCode::baryon, ZqPDGCode::hadron}, "du", false, true, "quarks d u u"},
    {-2112, 0, 2, none, none, {ZqPDGCode::baryon, ZqPDGCode::hadron}, "du", false, true, "quarks anti-d anti-d anti-u"},
    {3122, 0, 2, none, none, {ZqPDGCode::baryon, ZqPDGCode::hadron}, "dus", false, true, "quarks d u s"},
    {3124, 0, 4, none, none, {ZqPDGCode::baryon, ZqPDGCode::hadron}, "dus", false, true, "quarks d u s"},
    {4232, 3, 2, none, none, {ZqPDGCode::baryon, ZqPDGCode::hadron}, "usc", false, true, "quarks u s c"},
    {1212, 0, 2, none, none, {ZqPDGCode::baryon, ZqPDGCode::hadron}, "du", false, true, "quarks d d u"},
    {3334, -3, 4, none, none, {ZqPDGCode::baryon, ZqPDGCode::hadron}, "s", false, true, "quarks s s s"},
    {5554, -3, 4, none, none, {ZqPDGCode::baryon, ZqPDGCode::hadron}, "b", false, true, "quarks b b b"},
    // Diquarks.
    {1103, -2, 3, none, none, {ZqPDGCode::diquark}, "d", false, true, "quarks d d"},
    {-2101, -1, 1, none, none, {ZqPDGCode::diquark}, "du", false, true, "quarks anti-d anti-u"},
    // Diffractive states, old and new.
    {2210, 3, none, none, none, {ZqPDGCode::baryon, ZqPDGCode::hadron}, "du", false, true, "quarks d u u"},
    {9902110, 0, none, none, none, {ZqPDGCode::baryon, ZqPDGCode::hadron}, "du", false, true, "quarks d d u"},
    {9900440, 0, none, none, none, {ZqPDGCode::meson, ZqPDGCode::hadron}, "c", false, false, "quarks c anti-c"},
    // Other exotic particles of 99000xx.
    {9900012, 0, 2, none, none, {ZqPDGCode::lepton}, "", true, true, "no quarks"},
    {-9900042, -6, 1, none, none, {ZqPDGCode::gaugeBosonOrHiggs}, "", true, true, "no quarks"},
    // Pentaquarks: four quarks and an anti-quark.
    {9221132, 3, 2, none, none, {ZqPDGCode::hadron, ZqPDGCode::pentaquark}, "dus", false, true, "quarks d d u u anti-s"},
    {-9331122, 6, 2, none, none, {ZqPDGCode::hadron, ZqPDGCode::pentaquark}, "dus", false, true, "quarks u anti-d anti-d anti-s anti-s"},
    {9422144, 3, 4, none, none, {ZqPDGCode::hadron, ZqPDGCode::pentaquark}, "duc", false, true, "quarks d u u c anti-c"},
    // SUSY partners.
    {1000001, -1, 1, none, none, {ZqPDGCode::susy}, "", true, true, ""},
    {-2000015, 3, 1, none, none, {ZqPDGCode::susy}, "", true, true, ""},
    {1000021, 0, 2, none, none, {ZqPDGCode::susy}, "", false, false, ""},
    {1000037, 3, 2, none, none, {ZqPDGCode::susy}, "", true, true, ""},
    {1000039, 0, 4, none, none, {ZqPDGCode::susy}, "", false, false, ""},
    // R-hadrons: a gluino with a gluon, quarks or anti-quarks, or a squark.
    {1000993, 0, 3, none, none, {ZqPDGCode::hadron, ZqPDGCode::rHadron}, "", false, false, ""},
    {1009323, 3, 3, none, none, {ZqPDGCode::hadron, ZqPDGCode::rHadron}, "us", false, true, ""},
    {-1092214, -3, 4, none, none, {ZqPDGCode::hadron, ZqPDGCode::rHadron}, "du", false, true, ""},
    {1000522, -3, 2, none, none, {ZqPDGCode::hadron, ZqPDGCode::rHadron}, "ub", false, true, ""},
    {1006223, 6, 3, none, none, {ZqPDGCode::hadron, ZqPDGCode::rHadron}, "ut", false, true, ""},
    // Q-balls, dyons, technicolor, excited quarks and leptons.
    {10000150, none, none, none, none, {ZqPDGCode::qBall}, "", false, true, ""},
    {-10000200, -6, none, none, none, {ZqPDGCode::qBall}, "", false, true, ""},
    {4110050, 15, none, none, none, {ZqPDGCode::dyon}, "", false, true, ""},
    {-4120010, 3, none, none, none, {ZqPDGCode::dyon}, "", false, true, ""},
    {3000211, 3, none, none, none, {ZqPDGCode::technicolor}, "", false, true, ""},
    {3100021, 0, none, none, none, {ZqPDGCode::technicolor}, "", false, false, ""},
    {4000002, 2, none, none, none, {ZqPDGCode::excitedQuarkOrLepton}, "", true, true, ""},
    {-4000011, 3, none, none, none, {ZqPDGCode::excitedQuarkOrLepton}, "", true, true, ""},
    // Kaluza-Klein and hidden-valley states are valid codes of no listed kind.
    {5100023, 0, none, none, none, {}, "", false, false, ""},
    {4900111, none, none, none, none, {}, "", false, std::nullopt, ""},
};
// clang-format on

class ValidCodeTest : public ::testing::TestWithParam<Expected> {};

// Puts each question to the decoder and compares it with the row. Only validity is asserted,
// because nothing after it means much for a code that was refused; the other checks go on after a
// failure, so one run shows each answer that differs.
TEST_P(ValidCodeTest, DecodesAsTheSchemeSays) {
  const Expected& e = GetParam();
  const ZqPDGCode decoded(e.code);
  ASSERT_TRUE(decoded.IsValid());
  EXPECT_EQ(decoded.Code(), e.code);
  EXPECT_EQ(decoded.ThreeCharge(), e.threeCharge);
  EXPECT_EQ(decoded.JSpin(), e.jSpin);
  EXPECT_EQ(decoded.SSpin(), e.sSpin);
  EXPECT_EQ(decoded.LSpin(), e.lSpin);
  std::vector<Kind> kinds;
  // Goes through the whole enumeration and not just the kinds of the row, so a kind claimed
  // wrongly fails as well as one that is absent.
  for (int kind = 0; kind < ZqPDGCode::kindCount; ++kind) {
    if (decoded.Is(static_cast<Kind>(kind))) kinds.push_back(static_cast<Kind>(kind));
  }
  EXPECT_EQ(kinds, e.kinds);
  std::string flavours;
  // Letters come out in the order of the enumeration, d u s c b t, and once each: 443 gives "c"
  // for c anti-c. They follow the code and not the mixture, so 111 gives "d" although its content
  // also names u.
  for (int flavour = 0; flavour < ZqPDGCode::flavourCount; ++flavour) {
    if (decoded.Has(static_cast<ZqPDGCode::Flavour>(flavour))) {
      flavours += ZqPDGCode::FlavourLetter(static_cast<ZqPDGCode::Flavour>(flavour));
    }
  }
  EXPECT_EQ(flavours, e.flavours);
  EXPECT_EQ(decoded.HasFundamentalAnti(), e.fundamentalAnti);
  EXPECT_EQ(decoded.HasDistinctAntiParticle(), e.distinctAnti);
  // No row is a nucleus, so none of the four nucleus answers may hold.
  EXPECT_FALSE(decoded.A() || decoded.Z() || decoded.IsomerLevel() || decoded.StrangeQuarks());
  if (!e.content.empty()) {
    // The semicolons on both sides pin the whole clause. Without the closing one, "quarks d" would
    // also be found in "quarks d u s". An empty content leaves the description unchecked.
    EXPECT_THAT(decoded.Description(), HasSubstr("; " + e.content + ";"));
  }
}

// Each row becomes a test of its own, numbered by its place in the table, so a failure in one does
// not hide the others.
INSTANTIATE_TEST_SUITE_P(ReviewExamplesAndEdgeCases, ValidCodeTest,
                         ::testing::ValuesIn(validCodes));

// Quark counts are indexed by flavour in the order d, u, s, c, b, t. 321 is u anti-s, so it has a
// 1 at index 1 of the quarks and a 1 at index 2 of the anti-quarks; for -321 the two arrays change
// places.
TEST(PDGCodeTest, GivesThePositiveCodesQuarkCountsReversedForTheAntiParticle) {
  const auto kPlus = ZqPDGCode(321).Quarks();
  const auto kMinus = ZqPDGCode(-321).Quarks();
  // Asserted because the lines below dereference both results.
  ASSERT_TRUE(kPlus && kMinus);
  EXPECT_EQ(kPlus->quarks, (std::array<int, 6>{0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(kPlus->antiquarks, (std::array<int, 6>{0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(kMinus->quarks, kPlus->antiquarks);
  EXPECT_EQ(kMinus->antiquarks, kPlus->quarks);
  // A mixture fixes no counts but names what it mixes.
  std::array<ZqPDGCode::QuarkCounts, 3> mixed;
  EXPECT_FALSE(ZqPDGCode(310).Quarks());
  // The return value is the number of components written from the front of the array, at most
  // three here. The first component of 310 is d anti-s, the same order as in its description.
  ASSERT_EQ(ZqPDGCode(310).MixtureOf(mixed), 2);
  EXPECT_EQ(mixed[0].quarks[ZqPDGCode::down], 1);
  EXPECT_EQ(mixed[0].antiquarks[ZqPDGCode::strange], 1);
  // A meson with one fixed content is no mixture and gives 0; the array is not looked at then. 221
  // mixes three pairs and 113 two.
  EXPECT_EQ(ZqPDGCode(211).MixtureOf(mixed), 0);
  EXPECT_EQ(ZqPDGCode(221).MixtureOf(mixed), 3);
  EXPECT_EQ(ZqPDGCode(113).MixtureOf(mixed), 2);
}

TEST(PDGCodeTest, TellsInvalidCodesWithEveryAnswerEmpty) {
  // Many of these are negatives of particles that are their own anti-particle: 310 is valid but
  // -310 is not. 1000020010 asks for two protons in one nucleon. INT_MIN has no positive
  // counterpart in an int, so negating it there would overflow.
  for (const int code :
       {0,          9,           10,         19,         20,       26,        31,        38,
        40,         43,          50,         61,         80,       -21,       -22,       -23,
        -25,        -39,         -110,       -990,       -111,     -443,      -130,      -310,
        -530,       123,         120,        1101,       2102,     2110 + 1,  1232,      1000,
        10022,      1000007,     1000026,    2000021,    -1000022, -1000993,  -1009113,  1000000,
        4000021,    4130010,     4110011,    7000001,    99999999, 100000000, 123456789, 1000000000,
        1000020010, 1001010020,  1100010010, 2000010010, 10000000, 10000001,  20000010,  INT_MAX,
        INT_MIN,    INT_MIN + 1, -1000000000}) {
    const ZqPDGCode decoded(code);
    EXPECT_FALSE(decoded.IsValid()) << code;
    // What counts is whether there is an answer, not its value: a charge of 0 or a "false" for the
    // anti-particle would fail here too.
    EXPECT_FALSE(decoded.ThreeCharge() || decoded.Charge() || decoded.JSpin() ||
                 decoded.HasDistinctAntiParticle() || decoded.Quarks() || decoded.A())
        << code;
    // This answer is false for valid codes such as 211 as well, so it cannot be used to tell
    // validity.
    EXPECT_FALSE(decoded.HasFundamentalAnti()) << code;
    for (int kind = 0; kind < ZqPDGCode::kindCount; ++kind) {
      // Having no kind does not make a code invalid either: 5100023 in the table is valid and has
      // none.
      EXPECT_FALSE(decoded.Is(static_cast<Kind>(kind))) << code;
    }
    EXPECT_EQ(decoded.Description(), std::to_string(code) + ": not a valid code");
  }
}

// The digits after the leading 10 are one for the Lambdas, three for Z, three for A and one for
// the isomer level: 1000952421 reads as 0, 095, 242, 1.
TEST(PDGCodeTest, DecodesNucleiWithTheirStrangeQuarksAndIsomerLevel) {
  struct Nucleus {
    int code, z, a, isomer, lambdas;
    // In the order d, u, s, c, b, t. A proton gives one d and two u, a neutron two d and one u, a
    // Lambda one of each of d, u and s. For Z 92, A 235 there are 143 neutrons, so d is 92 + 2 *
    // 143 = 378 and u is 2 * 92 + 143 = 327.
    std::array<int, 6> quarks;
  };
  for (const Nucleus& n : {Nucleus{1000010010, 1, 1, 0, 0, {1, 2, 0, 0, 0, 0}},
                           Nucleus{1000000010, 0, 1, 0, 0, {2, 1, 0, 0, 0, 0}},
                           Nucleus{1000020040, 2, 4, 0, 0, {6, 6, 0, 0, 0, 0}},
                           Nucleus{1000922350, 92, 235, 0, 0, {378, 327, 0, 0, 0, 0}},
                           Nucleus{1000952421, 95, 242, 1, 0, {389, 337, 0, 0, 0, 0}},
                           Nucleus{1010010030, 1, 3, 0, 1, {4, 4, 1, 0, 0, 0}}}) {
    const ZqPDGCode decoded(n.code);
    ASSERT_TRUE(decoded.IsValid()) << n.code;
    EXPECT_TRUE(decoded.Is(ZqPDGCode::nucleus));
    // The nucleon codes alone stay baryons and hadrons as nuclei.
    const bool nucleon = n.a == 1;
    EXPECT_EQ(decoded.Is(ZqPDGCode::baryon), nucleon) << n.code;
    EXPECT_EQ(decoded.Is(ZqPDGCode::hadron), nucleon) << n.code;
    EXPECT_EQ(decoded.Z(), n.z);
    EXPECT_EQ(decoded.A(), n.a);
    EXPECT_EQ(decoded.IsomerLevel(), n.isomer);
    // A Lambda holds one strange quark, so the two numbers agree. It also counts in A: the last
    // row has one proton, one neutron and one Lambda for A 3.
    EXPECT_EQ(decoded.StrangeQuarks(), n.lambdas);
    // Neutrons and Lambdas are neutral, so the protons alone make the charge.
    EXPECT_EQ(decoded.ThreeCharge(), 3 * n.z);
    // The code of a nucleus has no digit for its spin.
    EXPECT_FALSE(decoded.JSpin());
    ASSERT_TRUE(decoded.Quarks());
    EXPECT_EQ(decoded.Quarks()->quarks, n.quarks) << n.code;
    EXPECT_EQ(decoded.Has(ZqPDGCode::strange), n.lambdas > 0);
    // The anti-nucleus has the opposite charge and the same counts, moved from quarks to
    // anti-quarks.
    const ZqPDGCode anti(-n.code);
    EXPECT_EQ(anti.ThreeCharge(), -3 * n.z);
    EXPECT_EQ(anti.Quarks()->antiquarks, n.quarks);
  }
  // A nucleus is described by its numbers and by the flavours it holds, in place of the list of
  // quarks that other hadrons get.
  EXPECT_EQ(ZqPDGCode(1000922350).Description(),
            "1000922350: nucleus; charge +92; spin not given; Z 92, A 235, isomer level 0 (ground "
            "state), 0 strange quarks; holds d, u; anti-particle -1000922350");
}

// The digits before the last one give the charge in tenths: 10000150 holds 15, hence 1.5. That is
// 4.5 thirds, which no whole number can hold, so the table expects no ThreeCharge for this code
// while Charge still answers.
TEST(PDGCodeTest, GivesAQballCharge) {
  EXPECT_EQ(ZqPDGCode(10000150).Charge(), 1.5);
  // Compared exactly, so the result must be the double nearest to -123.4. Dividing the whole
  // number 1234 by 10 gives that; multiplying by 0.1 need not.
  EXPECT_EQ(ZqPDGCode(-10012340).Charge(), -123.4);
  EXPECT_THAT(ZqPDGCode(10000150).Description(), HasSubstr("; charge +1.5;"));
  EXPECT_EQ(ZqPDGCode(-2).Charge(), -2.0 / 3);
  EXPECT_FALSE(ZqPDGCode(81).Charge());
}

// The texts are compared whole, so a change of wording, order or punctuation in Description fails
// here.
TEST(PDGCodeTest, DescribesACodeOnOneLine) {
  EXPECT_EQ(ZqPDGCode(211).Description(),
            "211: meson, hadron; charge +1; J 0, S 0, L 0; quarks u anti-d; anti-particle -211");
  // A mixture such as this one carries its name in brackets after the kinds, and the last clause
  // says that it has no separate anti-particle.
  EXPECT_EQ(ZqPDGCode(310).Description(),
            "310: meson, hadron (K0S); charge 0; J 0, S 0, L 0; quarks a mixture of d anti-s and s "
            "anti-d; its own anti-particle");
  // Thirds are written as a fraction with a sign, and the stored 2J+1 of 2 as J 1/2. S and L are
  // left out where the code does not give them.
  EXPECT_EQ(ZqPDGCode(-3).Description(),
            "-3: quark, SM quark; charge +1/3; J 1/2; quarks anti-s; anti-particle 3");
  // Where the code leaves the charge or spin open, the text says so, and the clauses on quarks and
  // the anti-particle are dropped.
  EXPECT_EQ(ZqPDGCode(82).Description(),
            "82: generator-specific; charge not fixed by the code; spin not given");
}

// Going from kind to word and back also proves the words distinct: if two kinds shared a word, at
// least one of them would come back as the other.
TEST(PDGCodeTest, NamesEachKindByItsWordInAnyLetterCase) {
  for (int kind = 0; kind < ZqPDGCode::kindCount; ++kind) {
    const std::string_view word = ZqPDGCode::KindWord(static_cast<Kind>(kind));
    ASSERT_FALSE(word.empty());
    EXPECT_EQ(ZqPDGCode::KindOfWord(word), static_cast<Kind>(kind));
  }
  EXPECT_EQ(ZqPDGCode::KindOfWord("MESON"), ZqPDGCode::meson);
  EXPECT_EQ(ZqPDGCode::KindOfWord("susy"), ZqPDGCode::susy);
  // The whole word must match; a longer word that begins with a kind is refused.
  EXPECT_FALSE(ZqPDGCode::KindOfWord("mesons"));
  // kindCount is one past the last kind and must give an empty word.
  EXPECT_TRUE(ZqPDGCode::KindWord(static_cast<Kind>(ZqPDGCode::kindCount)).empty());
}

TEST(PDGCodeTest, DecodesTheNucleusOfEveryLevelOfTheShippedMomentsFile) {
  std::ifstream in(ZQ_SHIPPED_MOMENTS_FILE);
  ASSERT_TRUE(in) << ZQ_SHIPPED_MOMENTS_FILE;
  std::string line;
  int levels = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line.front() == '#') continue;
    std::istringstream words(line);
    // When the first word is no number, the stream fails, z becomes 0 and a keeps its -1, because
    // a failed stream extracts nothing more.
    int z = -1, a = -1;
    std::string symbol;
    words >> z >> symbol >> a;
    // Z 92 and A 235 give 1000922350. The Lambda and isomer digits stay 0, so several levels of
    // one nucleus give the same code.
    const int code = 1000000000 + z * 10000 + a * 10;
    const ZqPDGCode decoded(code);
    ASSERT_TRUE(decoded.IsValid()) << line;
    EXPECT_EQ(decoded.Z(), z);
    EXPECT_EQ(decoded.A(), a);
    ++levels;
  }
  // A lower bound leaves room for the file to grow, yet fails if the loop skipped most of it.
  EXPECT_GT(levels, 2000);
}

TEST(PDGCodeTest, DecodesEveryEncodingOfTheBuiltInSet) {
  std::ifstream in(ZQ_STANDARD_PARTICLES_FILE);
  ASSERT_TRUE(in) << ZQ_STANDARD_PARTICLES_FILE;
  std::string line;
  int particles = 0;
  while (std::getline(in, line)) {
    // The blank in front keeps the key from matching the end of a longer one. The ten characters
    // of this text are what the substr below steps over.
    const auto at = line.find(" encoding=");
    // rfind from position 0 asks whether the line starts with the word. Particles without an
    // encoding are passed over and not counted.
    if (line.rfind("particle ", 0) != 0 || at == std::string::npos) continue;
    // stoi stops at the first character after the number, so whatever follows on the line does no
    // harm; with no number there it throws and the test fails.
    const int code = std::stoi(line.substr(at + 10));
    EXPECT_TRUE(ZqPDGCode(code).IsValid()) << line;
    ++particles;
  }
  EXPECT_GT(particles, 600);
}

// Over every code of up to seven digits and a sweep of nuclei: an
// anti-particle code decodes as its particle's mirror, a particle that is
// its own has no negative code, and quark counts add up to the charge.
TEST(PDGCodeTest, DecodesEveryShortCodeConsistentlyWithItsAntiParticle) {
  // Charges in thirds, in the flavour order of the quark counts.
  static constexpr int quarkThreeCharge[6] = {-1, 2, -1, 2, -1, 2};
  int failures = 0;
  int valid = 0;
  // Takes positive codes only and looks at both signs itself. A later fault replaces an earlier
  // one, so each code adds at most one failure.
  const auto check = [&](int code) {
    const ZqPDGCode particle(code);
    const ZqPDGCode anti(-code);
    std::string fault;
    if (!particle.IsValid()) {
      if (anti.IsValid()) fault = "only the anti-particle code is valid";
    } else {
      ++valid;
      const std::optional<bool> distinct = particle.HasDistinctAntiParticle();
      // An empty optional equals neither false nor true, so a code that leaves its anti-particle
      // open, such as 81, passes both branches untested.
      if (distinct == false && anti.IsValid()) fault = "its own anti-particle with a valid -code";
      if (distinct == true) {
        if (!anti.IsValid()) {
          fault = "a distinct anti-particle whose code is invalid";
        } else if (anti.ThreeCharge() != (particle.ThreeCharge()
                                              ? std::optional<int>(-*particle.ThreeCharge())
                                              : std::nullopt) ||
                   anti.JSpin() != particle.JSpin() || anti.SSpin() != particle.SSpin()) {
          fault = "an anti-particle of another charge or spin";
        }
        for (int kind = 0; kind < ZqPDGCode::kindCount; ++kind) {
          if (anti.Is(static_cast<Kind>(kind)) != particle.Is(static_cast<Kind>(kind))) {
            fault = "an anti-particle of another kind";
          }
        }
      }
      // Anti-quarks count with the opposite sign. For 2212, d u u, the sum is -1 + 2 + 2 = 3; for
      // 211, u anti-d, it is 2 + 1 = 3.
      if (const auto counts = particle.Quarks(); counts && particle.ThreeCharge()) {
        int three = 0;
        for (int f = 0; f < 6; ++f) {
          three += quarkThreeCharge[f] * (counts->quarks[f] - counts->antiquarks[f]);
        }
        // Leptons and bosons are exempt because they carry charge without quarks: 11 has -3, while
        // a sum over no quarks is 0.
        if (three != *particle.ThreeCharge() && !particle.Is(ZqPDGCode::lepton) &&
            !particle.Is(ZqPDGCode::gaugeBosonOrHiggs)) {
          fault = "quark counts of another charge";
        }
      }
      if (particle.Description().find("not a valid code") != std::string::npos) {
        fault = "a valid code described as invalid";
      }
    }
    // Only the first ten faults are reported, so that a broken rule does not flood the output over
    // millions of codes; the count goes on and is checked at the end.
    if (!fault.empty() && ++failures <= 10) ADD_FAILURE() << code << ": " << fault;
  };
  for (int code = 1; code < 10000000; ++code) check(code);
  // The step has no factor in common with 10, so the last digits take on all values in turn. The
  // range covers nuclei with no Lambda and with one.
  for (int code = 1000000000; code < 1020000000; code += 997) check(code);
  EXPECT_EQ(failures, 0);
  // Without this, a decoder that refused every code would pass the sweep.
  EXPECT_GT(valid, 10000);
}

// The Review's table as the reference data gives it: every code valid, its
// charge (in thirds there) and its quark content, whose mixtures the table
// writes as such ("(uU-dD)/sqrt(2)"; capitals are anti-quarks).
TEST(PDGCodeTest, AgreesWithTheReferenceTablesChargesAndQuarkContents) {
  const auto path = zqtest::ReferenceData("pdg/particle2026.csv");
  ZQ_REQUIRE_REFERENCE_DATA(path);
  // The stream is not tested here: a file that could not be opened gives no rows, and the exact
  // row count at the end fails.
  std::ifstream in(path);
  std::string line;
  int rows = 0, contents = 0, mixtures = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line.front() == '#' || line.rfind("ID,", 0) == 0) continue;
    std::vector<std::string> fields;
    std::istringstream cells(line);
    // Splits at each comma and knows no quoting, so a comma inside a cell would shift the columns
    // after it.
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    // The highest column read below is 16, so a shorter row must stop the test before it is
    // indexed.
    ASSERT_GE(fields.size(), 17u) << line;
    const int code = std::stoi(fields[0]);
    const ZqPDGCode decoded(code);
    ++rows;
    ASSERT_TRUE(decoded.IsValid()) << line;
    // The column is already in thirds, so it is compared without conversion; a missing answer
    // counts as unequal.
    EXPECT_EQ(decoded.ThreeCharge(), std::stoi(fields[12])) << line;
    const std::string& quarks = fields[16];
    std::array<ZqPDGCode::QuarkCounts, 3> mixed;
    const int mixedCount = decoded.MixtureOf(mixed);
    if (quarks == "(uU-dD)/sqrt(2)") {
      EXPECT_EQ(mixedCount, 2) << line;
      ++mixtures;
    } else if (quarks == "x(uU+dD)+y(sS)") {
      EXPECT_EQ(mixedCount, 3) << line;
      ++mixtures;
    } else if (quarks.rfind("p(dS)", 0) == 0) {
      EXPECT_EQ(mixedCount, 2) << line;
      // The two components are d anti-s and s anti-d, in that order, so each adds 1.
      EXPECT_EQ(mixed[0].quarks[ZqPDGCode::down] + mixed[1].quarks[ZqPDGCode::strange], 2) << line;
      ++mixtures;
    } else if (!quarks.empty() && quarks.find_first_not_of("dusctbDUSCTB") == std::string::npos) {
      ZqPDGCode::QuarkCounts expected;
      // "uD" adds one to the quarks at u and one to the anti-quarks at d, which is the content of
      // 211.
      for (const char letter : quarks) {
        const std::string lower(1, static_cast<char>(std::tolower(letter)));
        int flavour = 0;
        while (ZqPDGCode::FlavourLetter(static_cast<ZqPDGCode::Flavour>(flavour)) != lower) {
          ++flavour;
        }
        (std::isupper(letter) ? expected.antiquarks : expected.quarks)[flavour] += 1;
      }
      EXPECT_EQ(decoded.Quarks(), expected) << line;
      EXPECT_EQ(mixedCount, 0) << line;
      ++contents;
    }
  }
  // The numbers of rows and mixtures belong to this one table and must be adapted when it is
  // replaced. They show that no row was skipped and that the mixture notations were recognised.
  EXPECT_EQ(rows, 626);
  EXPECT_GT(contents, 400);
  EXPECT_EQ(mixtures, 47);
}

}  // namespace
