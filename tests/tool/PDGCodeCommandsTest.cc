// The commands that read PDG codes by the numbering scheme: pdgid, find by
// what particles are, show's decoding line and isotope CODE.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "ToolRunner.hh"
#include "ZqTestSupport.hh"

namespace {

using ::testing::Eq;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The six places of quarks and antiquarks run d, u, s, c, b, t: this is u with anti-s, and the
// proton below is one d and two u. The line gives no 2J, which then counts as 0; the search for
// spin 0 relies on that.
const std::string kPlus =
    "particle K+ encoding=321 type=meson mass=493.677 charge=1 quarks=0,1,0,0,0,0 "
    "antiquarks=0,0,1,0,0,0\n";
const std::string proton =
    "particle p encoding=2212 type=baryon mass=938.272 charge=1 2J=1 quarks=1,2,0,0,0,0\n";
const std::string electron = "particle e- encoding=11 type=lepton mass=0.511 charge=-1 2J=1\n";

// The names that begin find's lines.
std::vector<std::string> Names(const std::string& lines) {
  // Takes each line up to its first blank, so a line must hold one. For "K+ 321\np 2212" it cuts
  // "K+" at 0, goes on at 7 behind the line feed and cuts "p". A last line without a line feed
  // still counts, and empty text gives an empty list.
  std::vector<std::string> names;
  std::size_t at = 0;
  while (at < lines.size()) {
    const std::size_t end = lines.find('\n', at);
    names.push_back(lines.substr(at, lines.find(' ', at) - at));
    at = end == std::string::npos ? lines.size() : end + 1;
  }
  return names;
}

// Without --catalogue the tool searches its built-in set. B(c)+ belongs here as well, since having
// a c quark is enough, whatever the other quark is. The count goes to err, which keeps out a plain
// list of particles.
TEST(FindFilterTest, ListsTheChargedCharmMesonsOfTheBuiltInSet) {
  zqtest::TemporaryDirectory directory;
  const zqtest::ToolRun run = zqtest::RunTool(
      {"find", "--quark", "c", "--charge", "1", "--kind", "meson"}, directory.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(Names(run.out),
              ::testing::UnorderedElementsAre(
                  "B(c)+", "D(0)*(2300)+", "D(1)(2420)+", "D(2)*(2460)+", "D(s)*+", "D(s0)*(2317)+",
                  "D(s1)(2460)+", "D(s1)(2536)+", "D(s2)*(2573)+", "D*(2010)+", "D+", "Ds+"));
  EXPECT_EQ(run.err, "12 particles pass the filters\n");
}

TEST(FindFilterTest, CombinesEveryFilterAndTheNamePattern) {
  zqtest::TemporaryDirectory directory;
  zqtest::WriteFile(
      directory.path() / "set.cat",
      kPlus + proton + electron +
          "particle K*+ encoding=323 type=meson mass=891.67 charge=1 2J=2\n"
          "particle Omega- encoding=3334 type=baryon mass=1672.45 charge=-1 2J=3\n"
          "particle d encoding=1 type=quark mass=4.7 charge=-0.33333333333333331 2J=1\n");
  // Takes the words by value, so the insertion leaves the caller's list alone. A status other than
  // 0 gives an empty list, which is what the last expectation, with no match, looks for.
  const auto find = [&](std::vector<std::string> words) {
    words.insert(words.begin(), {"--catalogue", "set.cat", "find"});
    const zqtest::ToolRun run = zqtest::RunTool(words, directory.path());
    return run.status == 0 ? Names(run.out) : std::vector<std::string>{};
  };
  using ::testing::ElementsAre;
  // The results come in byte order of the names, not in the order of the lines: '*' sorts before
  // '+', and capitals before small letters. K+ passes through its anti-s. K*+ and Omega- have no
  // quarks key, so their quarks must come from the codes 323 and 3334.
  EXPECT_THAT(find({"--quark", "s"}), ElementsAre("K*+", "K+", "Omega-"));
  // Both letters must be present, so Omega-, which has no u, drops out.
  EXPECT_THAT(find({"--quark", "us"}), ElementsAre("K*+", "K+"));
  EXPECT_THAT(find({"--quark", "s", "--spin", "1"}), ElementsAre("K*+"));
  // Spin is given as J while the catalogue holds 2J: 3/2 finds 2J=3, and 1/2 below finds 2J=1.
  EXPECT_THAT(find({"--spin", "3/2"}), ElementsAre("Omega-"));
  EXPECT_THAT(find({"--spin", "1/2", "--kind", "hadron"}), ElementsAre("p"));
  // The quark d, at -1/3, must not pass for -1.
  EXPECT_THAT(find({"--charge", "-1"}), ElementsAre("Omega-", "e-"));
  EXPECT_THAT(find({"--type", "baryon", "--charge", "1"}), ElementsAre("p"));
  EXPECT_THAT(find({"--kind", "SM_LEPTON"}), ElementsAre("e-"));
  EXPECT_THAT(find({"--mass", "500..1000"}), ElementsAre("K*+", "p"));
  // The bounds are inclusive: K+ has exactly 493.677. A side left blank is open.
  EXPECT_THAT(find({"--mass", "..493.677"}), ElementsAre("K+", "d", "e-"));
  EXPECT_THAT(find({"--mass", "1000.."}), ElementsAre("Omega-"));
  // The name pattern ignores case, so "k" finds both K+ and K*+; spin 0 then drops K*+ with its
  // 2J=2.
  EXPECT_THAT(find({"k", "--charge", "1", "--spin", "0"}), ElementsAre("K+"));
  EXPECT_THAT(find({"--charge", "1", "--kind", "lepton"}), IsEmpty());
}

TEST(FindFilterTest, WritesWhatItFindsAsExportDoesAndRefusesFiltersItCannotRead) {
  zqtest::TemporaryDirectory directory;
  zqtest::WriteFile(directory.path() / "set.cat", kPlus + proton + electron);
  const zqtest::ToolRun json = zqtest::RunTool(
      {"--catalogue", "set.cat", "find", "--kind", "hadron", "--format", "json"}, directory.path());
  const zqtest::ToolRun exported = zqtest::RunTool(
      {"--catalogue", "set.cat", "export", "--format", "json", "K+", "p"}, directory.path());
  ASSERT_EQ(json.status, 0) << json.err;
  // The hadrons of this catalogue are K+ and p, so find must write the same bytes as an export of
  // those two names.
  EXPECT_EQ(json.out, exported.out);

  // Each pair is an option with a value it must refuse: a word for a number, a spin that is no
  // multiple of one half or is negative, an unknown quark or kind, a mass without "..", a range
  // that runs backwards, and a format find does not offer. The message has to name the option.
  for (const std::vector<std::string>& filter :
       std::vector<std::vector<std::string>>{{"--charge", "one"},
                                             {"--spin", "1/3"},
                                             {"--spin", "-1"},
                                             {"--quark", "x"},
                                             {"--kind", "mesons"},
                                             {"--mass", "100"},
                                             {"--mass", "2..1"},
                                             {"--format", "csv"}}) {
    std::vector<std::string> words{"--catalogue", "set.cat", "find", filter[0], filter[1]};
    const zqtest::ToolRun run = zqtest::RunTool(words, directory.path());
    EXPECT_EQ(run.status, 2) << filter[0] << ' ' << filter[1];
    EXPECT_THAT(run.err, HasSubstr(filter[0])) << filter[0] << ' ' << filter[1];
    EXPECT_THAT(run.out, IsEmpty());
  }
  // A readable filter that nothing passes gives status 1, unlike the 2 for an unreadable one. It
  // also shows that the proton's code 2212 does not count as a nucleus.
  const zqtest::ToolRun none =
      zqtest::RunTool({"--catalogue", "set.cat", "find", "--kind", "nucleus"}, directory.path());
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "zqpartutils: no particle passes the filters\n");
}

TEST(PdgidCommandTest, GivesOneObjectPerCodeWithExactlyTheDecodingKeys) {
  zqtest::TemporaryDirectory directory;
  // Code 0 is not valid, which makes the status 1, but all three codes still get their object.
  const zqtest::ToolRun run =
      zqtest::RunTool({"pdgid", "--format", "json", "211", "1000922350", "0"}, directory.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "1 code is not valid in the numbering scheme\n");
  // ordered_json keeps the keys as they were written, so the list below also checks their order;
  // nlohmann::json would sort them.
  const nlohmann::ordered_json decoded = nlohmann::ordered_json::parse(run.out);
  ASSERT_EQ(decoded.size(), 3u);
  std::vector<std::string> keys;
  for (const auto& [key, value] : decoded[0].items()) keys.push_back(key);
  EXPECT_THAT(
      keys, ::testing::ElementsAre(
                "code", "valid", "three_charge", "charge", "j_spin", "s_spin", "l_spin", "A", "Z",
                "is_quark", "is_sm_quark", "is_lepton", "is_sm_lepton", "is_meson", "is_baryon",
                "is_hadron", "is_diquark", "is_nucleus", "is_pentaquark", "is_gauge_boson_or_higgs",
                "is_sm_gauge_boson_or_higgs", "is_generator_specific", "is_special_particle",
                "is_SUSY", "is_Rhadron", "is_Qball", "is_dyon", "is_technicolor",
                "is_excited_quark_or_lepton", "has_down", "has_up", "has_strange", "has_charm",
                "has_bottom", "has_top", "has_fundamental_anti"));
  // three_charge counts thirds, so 3 is a charge of 1. j_spin is 2J+1, so 1 stands for J 0.
  EXPECT_EQ(decoded[0]["three_charge"], 3);
  EXPECT_EQ(decoded[0]["charge"], 1.0);
  EXPECT_EQ(decoded[0]["j_spin"], 1);
  EXPECT_TRUE(decoded[0]["A"].is_null());
  EXPECT_EQ(decoded[0]["is_meson"], true);
  EXPECT_EQ(decoded[0]["has_up"], true);
  EXPECT_EQ(decoded[0]["has_strange"], false);
  // A nuclear code reads 10LZZZAAAI: in 1000922350 Z is 092, A is 235 and the last digit, the
  // isomer level, is 0.
  EXPECT_EQ(decoded[1]["A"], 235);
  EXPECT_EQ(decoded[1]["Z"], 92);
  EXPECT_TRUE(decoded[1]["j_spin"].is_null());
  // What cannot be decoded is null, so an invalid code cannot be mistaken for a neutral particle.
  EXPECT_EQ(decoded[2]["valid"], false);
  EXPECT_TRUE(decoded[2]["three_charge"].is_null());
  EXPECT_TRUE(decoded[2]["charge"].is_null());
}

TEST(PdgidCommandTest, DecodesEachCodeOnALineAndRefusesAWordThatIsNoCode) {
  zqtest::TemporaryDirectory directory;
  // A word of a minus and digits is a code here, not an option.
  const zqtest::ToolRun run = zqtest::RunTool({"pdgid", "-211", "22"}, directory.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "-211: meson, hadron; charge -1; J 0, S 0, L 0; quarks d anti-u; anti-particle 211\n"
            "22: gauge boson or Higgs, SM gauge boson or Higgs; charge 0; J 1; no quarks; its own "
            "anti-particle\n");
  // One bad word stops the whole command: 211 is not decoded either, and both bad words are
  // reported. 3000000000 is a number but exceeds the largest 32-bit int, 2147483647.
  const zqtest::ToolRun bad =
      zqtest::RunTool({"pdgid", "211", "pion", "3000000000"}, directory.path());
  EXPECT_EQ(bad.status, 2);
  EXPECT_THAT(bad.out, IsEmpty());
  EXPECT_THAT(bad.err, HasSubstr("'pion' is not"));
  EXPECT_THAT(bad.err, HasSubstr("'3000000000' is not"));
}

TEST(ShowDecodingTest, GivesTheDecodingOfTheParticlesCodeOnOneLine) {
  zqtest::TemporaryDirectory directory;
  const zqtest::ToolRun run = zqtest::RunTool({"show", "K0S"}, directory.path());
  ASSERT_EQ(run.status, 0) << run.err;
  // The text runs from the encoding line to the type line, which pins the place of the decoding as
  // well as its words.
  EXPECT_THAT(run.out,
              HasSubstr("\n  PDG encoding     310\n  PDG decoding     310: meson, hadron "
                        "(K0S); charge 0; J 0, S 0, L 0; quarks a mixture of d anti-s "
                        "and s anti-d; its own anti-particle\n  type             meson\n"));
}

TEST(IsotopeCodeTest, TakesZAndAAndTheIsomerLevelFromANuclearCode) {
  // The second and third lines are out of order by energy, the fourth column. Sorted, the energies
  // are 0, 0.014 and 0.136, so the last digits 0, 1 and 2 of a code pick the moments 0.09044,
  // -0.15531 and 0.935.
  zqtest::TemporaryDirectory directory;
  zqtest::WriteFile(directory.path() / "moments.txt",
                    "26 Fe 57 0 0 stable 1 0.09044\n"
                    "26 Fe 57 0.136 8.7 ns 5 0.935\n"
                    "26 Fe 57 0.014 98 ns 3 -0.15531\n");
  const auto isotope = [&](const std::string& word) {
    return zqtest::RunTool({"isotope", word, "--data", "moments.txt"}, directory.path());
  };
  const zqtest::ToolRun ground = isotope("1000260570");
  EXPECT_EQ(ground.status, 0) << ground.err;
  EXPECT_THAT(ground.out, HasSubstr("magnetic moment: 0.09044 nuclear magnetons\n"));
  EXPECT_EQ(
      ground.out,
      zqtest::RunTool({"isotope", "26", "57", "--data", "moments.txt"}, directory.path()).out);
  // The isomer levels in order of energy, not of the file's lines.
  EXPECT_THAT(isotope("1000260571").out,
              HasSubstr("magnetic moment: -0.15531 nuclear magnetons\n"));
  EXPECT_THAT(isotope("1000260572").out, HasSubstr("magnetic moment: 0.935 nuclear magnetons\n"));
  // The data hold levels 0 to 2 only. The code itself is well formed, so this is status 1 and not
  // 2.
  const zqtest::ToolRun beyond = isotope("1000260573");
  EXPECT_EQ(beyond.status, 1);
  EXPECT_THAT(beyond.err, HasSubstr("so none is isomer level 3"));

  // Refused as codes: an anti-nucleus, a nucleus with L = 1 (Z 1, A 3), one with Z and A both 0,
  // and a number that is no nuclear code, though 26 would do as the Z of the form with two
  // numbers.
  for (const char* word : {"-1000260570", "1010010030", "1000000000", "26"}) {
    const zqtest::ToolRun refused = isotope(word);
    EXPECT_EQ(refused.status, 2) << word;
    EXPECT_THAT(refused.out, IsEmpty()) << word;
    EXPECT_THAT(refused.err, HasSubstr("zqpartutils: ")) << word;
  }
}

}  // namespace
