// The EvtGen decay file reader: what each statement does to the tables read,
// how names map to the catalogue's particles, the malformed statements named
// as FILE:LINE, and the LHCb experiment's decay file as a whole.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ZqDecayFile.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"
#include "ZqStandardParticleSet.hh"
#include "ZqTestSupport.hh"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixture for the reader tests: SetUp fills the catalogue, Read parses a text, and Channels and
// ByName turn the result into forms that compare easily. The catalogue has to be filled before
// Read runs, because the expected tables point at its particles and name daughters as it does, for
// example K*(892)0 for the file's K*0.
class DecayFileTest : public zqtest::CatalogueTest {
 protected:
  void SetUp() override {
    zqtest::CatalogueTest::SetUp();
    ZqStandardParticleSet::Insert();
  }

  // Parses in-memory text under the fixed name test.dec, which is why the expected notes and
  // errors begin with "test.dec:LINE:". Lines count from 1, comment and blank lines included.
  static ZqDecayFile::ReadResult Read(const std::string& text) {
    std::istringstream in(text);
    return ZqDecayFile::Read(in, "test.dec");
  }

  // Each channel as "BR KINEMATICS -> DAUGHTERS".
  static std::vector<std::string> Channels(const ZqDecayFile::Table& table) {
    // The stream's default format drops trailing zeros, so a ratio written 1.0 comes out as "1". A
    // channel without daughters ends in "->" with no space after it. Model parameters do not
    // appear in the text.
    std::vector<std::string> channels;
    for (const ZqDecayFile::Channel& channel : table.channels) {
      std::ostringstream text;
      text << channel.branchingRatio << ' ' << channel.kinematicsName << " ->";
      for (const ZqString& daughter : channel.daughterNames) text << ' ' << daughter;
      channels.push_back(text.str());
    }
    return channels;
  }

  // Keys are the names as the decay file writes them, not the catalogue's. The pointers go into
  // result.tables, so the result must outlive the map and its tables must not change; a temporary
  // result would leave them dangling. If two tables had the same name, the later one would win.
  static std::map<std::string, const ZqDecayFile::Table*> ByName(
      const ZqDecayFile::ReadResult& result) {
    std::map<std::string, const ZqDecayFile::Table*> tables;
    for (const ZqDecayFile::Table& table : result.tables) tables[table.name] = &table;
    return tables;
  }
};

TEST_F(DecayFileTest, AliasesConjugatesCopiesAndModelsBecomeTheCataloguesNames) {
  const ZqDecayFile::ReadResult result = Read(
      "# aliases of a K*0 pair, conjugates of each other\n"
      "Alias      MyK*0      K*0\n"
      "Alias      Myanti-K*0 anti-K*0\n"
      "ChargeConj MyK*0      Myanti-K*0\n"
      "Define dm 0.507e12\n"
      "ModelAlias MyModel PHOTOS SVS 0.5 ;\n"
      "Decay B0\n"
      "0.5   J/psi MyK*0   SVV_HELAMP 1.0 0.0 1.7 0.0 -1.0 0.0;  # parameters\n"
      "0.25  K+ pi-        PHOTOS PHSP;\n"
      "0.125 anti-B0 B0    VSS_BMIX dm;;\n"
      "0.125 Xsd anti-Xsd  MyModel;\n"
      "Enddecay\n"
      "CDecay anti-B0\n"
      "Decay J/psi\n"
      "1.0 mu+ mu- PHOTOS VLL;\n"
      "Enddecay\n"
      "CopyDecay psi(2S) J/psi\n"
      "Decay Xi_c0\n"
      "1.0 PYTHIA 42;\n"
      "Enddecay\n");
  ASSERT_TRUE(result.read) << result.error;
  // Daughters that the catalogue lacks are listed in unresolvedDaughters and cause no note, so
  // this stays empty in spite of Xsd.
  EXPECT_THAT(result.notes, IsEmpty());
  const auto tables = ByName(result);
  // B0, anti-B0, J/psi, psi(2S) and Xi_c0: CDecay and CopyDecay each give a table of their own,
  // while the aliases give none.
  ASSERT_EQ(tables.size(), 5u);
  // 511 is the PDG code of B0. Comparing pointers shows that the table refers to the catalogue's
  // own definition.
  ASSERT_EQ(tables.at("B0")->particle, ZqParticleTable::GetParticleTable()->FindParticle(511));
  // MyK*0 goes through its alias K*0 to K*(892)0. PHOTOS joins the model after it with an
  // underscore, and MyModel expands to PHOTOS SVS, hence PHOTOS_SVS. The defined name dm stands as
  // a parameter and the doubled ';' adds no channel.
  EXPECT_THAT(Channels(*tables.at("B0")),
              ElementsAre("0.5 SVV_HELAMP -> J/psi K*(892)0", "0.25 PHOTOS_PHSP -> K+ pi-",
                          "0.125 VSS_BMIX -> anti_B0 B0", "0.125 PHOTOS_SVS -> Xsd anti-Xsd"));
  // Every daughter conjugated, the alias through its ChargeConj.
  EXPECT_THAT(Channels(*tables.at("anti-B0")),
              ElementsAre("0.5 SVV_HELAMP -> J/psi anti_K*(892)0", "0.25 PHOTOS_PHSP -> K- pi+",
                          "0.125 VSS_BMIX -> B0 anti_B0", "0.125 PHOTOS_SVS -> anti-Xsd Xsd"));
  EXPECT_EQ(tables.at("anti-B0")->line, 13u);
  // CopyDecay takes the channels over unconjugated, but the table belongs to the particle named
  // first, as the next check shows.
  EXPECT_THAT(Channels(*tables.at("psi(2S)")), ElementsAre("1 PHOTOS_VLL -> mu+ mu-"));
  EXPECT_EQ(tables.at("psi(2S)")->particle->GetParticleName(), "psi(2S)");
  // The word after the ratio is already the model here, so the channel is valid with an empty
  // daughter list.
  EXPECT_THAT(Channels(*tables.at("Xi_c0")), ElementsAre("1 PYTHIA ->"));
  // Xsd is EvtGen's own pseudo-particle: it keeps its name and is told.
  EXPECT_THAT(result.unresolvedDaughters, ElementsAre("Xsd", "anti-Xsd"));
}

TEST_F(DecayFileTest, ASecondDecayReplacesTheFirstAndWhatChangesNoTableIsPassedOver) {
  const ZqDecayFile::ReadResult result = Read(
      "Alias MyJ/psi J/psi\n"
      "PythiaBothParam ParticleDecays:mixB=off\n"
      "JetSetPar MSTJ(26)=0\n"
      "PythiaGenericParam Init:showChangedSettings=off\n"
      "SetLineshapePW D_1+ D*+ pi0 2\n"
      "yesPhotos noPhotos\n"
      "Particle J/psi 3.0969 0.0000929\n"
      "Particle psi(2S) 3.6861 0.000294\n"
      "Decay J/psi\n"
      "1.0 e+ e- PHOTOS VLL;\n"
      "Enddecay\n"
      "Decay MyJ/psi\n"
      "1.0 mu+ mu- VLL;\n"
      "Enddecay\n"
      "Decay B_s0L\n"
      "1.0 J/psi phi SVV_HELAMP 1 0 1 0 1 0;\n"
      "Enddecay\n"
      "Decay J/psi\n"
      "0.5 mu+ mu- PHOTOS VLL;\n"
      "Enddecay\n"
      "End\n"
      "Decay B0 never read, for the file has ended\n");
  // The text after End would be a Decay without Enddecay, so a successful read also shows that
  // reading stopped at End.
  ASSERT_TRUE(result.read) << result.error;
  EXPECT_THAT(result.notes,
              ElementsAre("test.dec:7: 'Particle' is no statement that changes decay tables; "
                          "passed over up to the next statement",
                          "test.dec:18: Decay 'J/psi' replaces its decay of line 9"));
  ASSERT_EQ(result.tables.size(), 2u);
  EXPECT_EQ(result.tables[0].name, "J/psi");
  EXPECT_THAT(Channels(result.tables[0]), ElementsAre("0.5 PHOTOS_VLL -> mu+ mu-"));
  // B_s0L is EvtGen's, not the catalogue's.
  EXPECT_EQ(result.tables[1].name, "B_s0L");
  // A decay of a particle unknown to the catalogue still gives a table, with a null particle, so
  // users of the tables must test the pointer.
  EXPECT_EQ(result.tables[1].particle, nullptr);
  // The decay of an alias is listed by name only. It gives no table and does not replace that of
  // J/psi, the particle behind the alias.
  EXPECT_THAT(result.aliasDecays, ElementsAre("MyJ/psi"));
}

struct MalformedCase {
  const char* description;
  std::string text;
  std::string error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MalformedCase. Failures then show the description instead of the whole text, which in one case
// is 70000 spaces.
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.description; }

class MalformedDecayFileTest : public DecayFileTest,
                               public ::testing::WithParamInterface<MalformedCase> {};

// Refusal is all or nothing: even where a complete decay of B0 comes before the faulty statement,
// no table is returned.
TEST_P(MalformedDecayFileTest, IsRefusedWithItsLineAndNoTable) {
  const ZqDecayFile::ReadResult result = Read(GetParam().text);
  EXPECT_FALSE(result.read);
  EXPECT_EQ(result.error, GetParam().error);
  EXPECT_THAT(result.tables, IsEmpty());
}

const std::string b0 = "Decay B0\n0.5 K+ pi- PHSP;\nEnddecay\n";

// An unclosed Decay, channel or ModelAlias is reported at the line where it begins, with the line
// of the interrupting statement added where the message has one. Text that does not parse, such as
// "half", and a value out of range, such as -0.5 or nan, get different messages. CDecay needs its
// conjugate's decay earlier in the file: a B0 decay that follows does not help.
const MalformedCase malformedCases[] = {
    {"a ratio that is not a number", "Decay B0\n0.5 K+ pi- PHSP;\nhalf K+ pi- PHSP;\nEnddecay\n",
     "test.dec:3: the branching ratio 'half' of a channel of 'B0' is not a number"},
    {"a ratio below 0", "Decay B0\n-0.5 K+ pi- PHSP;\nEnddecay\n",
     "test.dec:2: the branching ratio '-0.5' of a channel of 'B0' is not a number of 0 or more"},
    {"a ratio that is not finite", "Decay B0\nnan K+ pi- PHSP;\nEnddecay\n",
     "test.dec:2: the branching ratio 'nan' of a channel of 'B0' is not a number of 0 or more"},
    {"a Decay without Enddecay at the end", "\nDecay B0\n0.5 K+ pi- PHSP;\n",
     "test.dec:2: Decay 'B0' has no Enddecay"},
    {"a Decay without Enddecay before the next", "Decay B0\n0.5 K+ pi- PHSP;\nDecay B+\n",
     "test.dec:1: Decay 'B0' has no Enddecay before Decay at line 3"},
    {"End inside a Decay", "Decay B0\n0.5 K+ pi- PHSP;\nEnd\n",
     "test.dec:1: Decay 'B0' has no Enddecay before End at line 3"},
    {"a channel without ';'", "Decay B0\n0.5 K+ pi- PHSP\nEnddecay\n",
     "test.dec:2: the channel of 'B0' that begins here has no ';' before Enddecay at line 3"},
    {"a channel without a model", "Decay B0\n0.5 K+ pi-;\nEnddecay\n",
     "test.dec:2: a channel of 'B0' has no model"},
    {"parameters without a model", "Decay B0\n0.5 K+ pi- 1.0 0.0;\nEnddecay\n",
     "test.dec:2: a channel of 'B0' has no model before its parameter '1.0'"},
    {"a CDecay whose conjugate has no decay", "CDecay anti-B0\n" + b0,
     "test.dec:1: CDecay 'anti-B0': its charge conjugate 'B0' has no decay before this line"},
    {"a CDecay of a particle that is its own conjugate",
     "Decay J/psi\n1 e+ e- VLL;\nEnddecay\nCDecay J/psi\n",
     "test.dec:4: CDecay 'J/psi': 'J/psi' is its own charge conjugate"},
    {"a CDecay of a name that nothing conjugates", "CDecay Nothing\n",
     "test.dec:1: CDecay 'Nothing': 'Nothing' is no particle name and no alias, and has no "
     "ChargeConj"},
    {"a CopyDecay of a particle without decay", "CopyDecay B+ B-\n",
     "test.dec:1: CopyDecay 'B+' 'B-': 'B-' has no decay before this line"},
    {"an Alias short of a word", b0 + "Alias MyB0\n",
     "test.dec:4: Alias needs 2 words after it: Alias ALIAS NAME"},
    {"a ChargeConj cut by ';'", "ChargeConj A ; B\n",
     "test.dec:1: ChargeConj needs 2 words after it: ChargeConj NAME ANTI"},
    {"a Decay without a name", "Decay\n",
     "test.dec:1: Decay needs 1 word after it: Decay NAME"},
    {"an Enddecay without a Decay", b0 + "Enddecay\n", "test.dec:4: Enddecay without a Decay before it"},
    {"a ModelAlias without ';'", "ModelAlias M PHOTOS PHSP\n" + b0,
     "test.dec:1: ModelAlias 'M' has no ';'"},
    {"a line beyond the bound", std::string(70000, ' ') + "\n",
     "test.dec:1: the line is longer than 65536 bytes"},
};

INSTANTIATE_TEST_SUITE_P(Cases, MalformedDecayFileTest, ::testing::ValuesIn(malformedCases));

// Every Decay and CDecay of the file of a particle that the built-in set
// holds becomes that particle's table, with the file's channels in order.
TEST_F(DecayFileTest, TheLhcbDecayFileGivesEveryParticleOfTheBuiltInSetItsTable) {
  const std::filesystem::path path = zqtest::ReferenceData("decays/DECAY_LHCB.DEC");
  ZQ_REQUIRE_REFERENCE_DATA(path);
  std::ifstream in(path);
  const ZqDecayFile::ReadResult result = ZqDecayFile::Read(in, path.string());
  ASSERT_TRUE(result.read) << result.error;
  // A replaced decay would leave a note, as in the test above, so an empty list also shows that no
  // table was overwritten.
  EXPECT_THAT(result.notes, IsEmpty());
  // 424 Decay and 86 CDecay statements, none of a particle twice.
  EXPECT_EQ(result.tables.size() + result.aliasDecays.size(), 424u + 86u);
  // Alias decays are kept apart, which leaves 510 - 11 = 499 tables.
  EXPECT_EQ(result.aliasDecays.size(), 11u);

  const ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  std::size_t held = 0;
  for (const ZqDecayFile::Table& table : result.tables) {
    // Tables of particles outside the catalogue are left out of the count and of the daughter
    // checks.
    if (table.particle == nullptr) continue;
    ++held;
    EXPECT_FALSE(table.channels.empty()) << table.name;
    for (const ZqDecayFile::Channel& channel : table.channels) {
      EXPECT_FALSE(channel.kinematicsName.empty()) << table.name;
      for (const ZqString& daughter : channel.daughterNames) {
        // A daughter is either a name the catalogue finds or one reported as unresolved; a name
        // that is neither would be lost unnoticed.
        const bool kept = std::find(result.unresolvedDaughters.begin(),
                                    result.unresolvedDaughters.end(),
                                    daughter) != result.unresolvedDaughters.end();
        EXPECT_TRUE(catalogue->FindParticle(daughter) != nullptr || kept)
            << table.name << " -> " << daughter;
      }
    }
  }
  // Of the 499 tables, the other 104 have no particle in the catalogue.
  EXPECT_EQ(held, 395u);
  EXPECT_THAT(result.unresolvedDaughters, ::testing::Contains("rndmflav"));

  const auto tables = ByName(result);
  const std::vector<std::string> d0 = Channels(*tables.at("D0"));
  // Fatal on a mismatch, because front() on an empty vector is undefined.
  ASSERT_EQ(d0.size(), 137u);
  EXPECT_EQ(d0.front(), "0.0216 PHOTOS_ISGW2 -> K*(892)- e+ nu_e");
  EXPECT_EQ(tables.at("D0")->particle->GetParticleName(), "D0");
  EXPECT_EQ(Channels(*tables.at("Upsilon(4S)")).size(), 18u);

  // A CDecay conjugates every daughter: the catalogue's anti-particle of
  // each, or the particle itself where it is its own.
  const ZqDecayFile::Table& lambda = *tables.at("Lambda_c+");
  const ZqDecayFile::Table& antiLambda = *tables.at("anti-Lambda_c-");
  // The table is looked up by the file's name, anti-Lambda_c-, while its particle has the
  // catalogue's spelling.
  EXPECT_EQ(antiLambda.particle->GetParticleName(), "anti_lambda_c+");
  // Both tables are indexed with the same i below, so unequal sizes must end the test here; the
  // daughter lists are guarded in the same way.
  ASSERT_EQ(lambda.channels.size(), antiLambda.channels.size());
  for (std::size_t i = 0; i < lambda.channels.size(); ++i) {
    const auto& daughters = lambda.channels[i].daughterNames;
    const auto& antiDaughters = antiLambda.channels[i].daughterNames;
    ASSERT_EQ(daughters.size(), antiDaughters.size());
    // Compared exactly: conjugation leaves the ratio untouched, so no rounding can come in.
    EXPECT_EQ(lambda.channels[i].branchingRatio, antiLambda.channels[i].branchingRatio);
    for (std::size_t d = 0; d < daughters.size(); ++d) {
      const ZqParticleDefinition* daughter = catalogue->FindParticle(daughters[d]);
      // Stricter than the loop over all tables: here an unresolved daughter ends the test, since
      // its conjugate could not be looked up.
      ASSERT_NE(daughter, nullptr) << daughters[d];
      const ZqParticleDefinition* anti = catalogue->FindParticle(daughter->GetAntiPDGEncoding());
      ASSERT_NE(anti, nullptr) << daughters[d];
      EXPECT_EQ(antiDaughters[d], anti->GetParticleName()) << "channel " << i;
    }
  }
}

}  // namespace
