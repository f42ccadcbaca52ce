// zqpartutils pdg-update and --pdg-update over lines cut from the 2026
// mass_width file and a small catalogue, a malformed and a cut-short file
// that change nothing, and diff between two small catalogues.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ToolRunner.hh"
#include "ZqTestSupport.hh"

namespace {

using ::testing::EndsWith;
using ::testing::Eq;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// W (of which the catalogue holds both charges, W- through its
// anti-particle's code), nu(e) without mass and width, pi+ (which the
// catalogue lacks), K(1)(1270) on one line for two codes (the catalogue has
// only the charged one) and D*(2007) without a width.
const std::string massWidthFile =
    "* MASSES, WIDTHS, AND MC ID NUMBERS FROM 2026 EDITION OF RPP\n"
    "*\n"
    "      24                          8.0362E+01        +8.0E-03 -8.0E-03  2.14E+00          "
    "+5.0E-02 -5.0E-02 W                   +\n"
    "      12                                                                                    "
    "               nu(e)               0\n"
    "     211                          1.3957039E-01     +1.8E-07 -1.8E-07  2.5284E-17        "
    "+5.0E-21 -5.0E-21 pi                  +\n"
    "   10313   10323                  1.256E+00         +6.0E-03 -6.0E-03  9.0E-02           "
    "+2.0E-02 -2.0E-02 K(1)(1270)        0,+\n"
    "     423                          2.00686E+00       +5.0E-05 -5.0E-05                    "
    "                  D*(2007)            0\n";

// X has a code the file does not give; Y has none.
const std::string catalogue =
    "particle W+ encoding=24 type=boson mass=80000 width=2000 charge=1 lifetime=1 anti=-24\n"
    "particle W- encoding=-24 type=boson mass=80000 width=2000 charge=-1 lifetime=1 anti=24\n"
    "particle nu_e encoding=12 type=lepton stable=1 unknown=mass\n"
    "particle D*0 encoding=423 type=meson mass=2006.86 unknown=width,lifetime\n"
    "particle K1+ encoding=10323 type=meson mass=1256 width=90 mass_error=6,6 width_error=20,20\n"
    "particle X encoding=999 type=meson\n"
    "particle Y encoding=0 type=meson\n";

// googletest makes a new fixture object for each test, so each starts with its own directory and
// fresh copies of both files, and nothing one test writes reaches another.
class PdgUpdateCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zqtest::WriteFile(directory.path() / "mass_width.txt", massWidthFile);
    zqtest::WriteFile(directory.path() / "small.cat", catalogue);
  }

  // Puts the catalogue first, so the arguments may begin with a further option such as
  // --pdg-update or directly with a command.
  zqtest::ToolRun Run(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"--catalogue", "small.cat"});
    return zqtest::RunTool(arguments, directory.path());
  }

  zqtest::TemporaryDirectory directory;
};

// The file is in GeV and the catalogue in MeV: 8.0362E+01 becomes 80362 and the error 8.0E-03
// becomes 8. The lifetime follows from the new width as hbar / width, so K1+ gets one although its
// mass, width and errors already agree. D*0 gains only its mass error, since 2.00686 GeV is the
// 2006.86 it has. nu_e, with blank fields, changes nothing. That is 5 + 5 + 1 + 1 = 12 values. Y
// is not reported as absent, because its encoding 0 is no code.
TEST_F(PdgUpdateCommandTest, ReportsEveryChangedValueAndWhatTheTwoSidesLack) {
  const zqtest::ToolRun run = Run({"pdg-update", "mass_width.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "W+ mass 80000 -> 80362\n"
            "W+ width 2000 -> 2140\n"
            "W+ lifetime 1 -> 3.075756807943925e-16\n"
            "W+ mass_error none -> 8,8\n"
            "W+ width_error none -> 50,50\n"
            "W- mass 80000 -> 80362\n"
            "W- width 2000 -> 2140\n"
            "W- lifetime 1 -> 3.075756807943925e-16\n"
            "W- mass_error none -> 8,8\n"
            "W- width_error none -> 50,50\n"
            "D*0 mass_error none -> 0.050000000000000003,0.050000000000000003\n"
            "K1+ lifetime 0 -> 7.3134661877777772e-15\n"
            "12 values changed in 4 particles\n"
            "2 codes of the file name no particle of the catalogue: 211 pi+ and 10313 "
            "K(1)(1270)0\n"
            "1 particle of the catalogue with a PDG code is not in the file: X\n");
  EXPECT_THAT(run.err, IsEmpty());
}

// Written out, the update keeps the errors and the marks: the blank width of
// D*(2007) stays unknown, the stable neutrino's width does not become so.
TEST_F(PdgUpdateCommandTest, TheCatalogueWrittenAfterwardsHoldsTheErrors) {
  // As an option the update runs before the command, so catalogue writes the updated values
  // instead of reporting the changes.
  const zqtest::ToolRun run = Run({"--pdg-update", "mass_width.txt", "catalogue"});
  EXPECT_EQ(run.status, 0) << run.err;
  // With anti=-24 this is the line of W+; the next two expectations are about D*0 and nu_e.
  EXPECT_THAT(run.out, HasSubstr(" anti=-24 mass_error=8,8 width_error=50,50\n"));
  EXPECT_THAT(run.out, HasSubstr(" anti=0 unknown=width,lifetime "
                                 "mass_error=0.050000000000000003,0.050000000000000003\n"));
  EXPECT_THAT(run.out, HasSubstr(" stable=1 shortlived=0 quarks=0,0,0,0,0,0 "
                                 "antiquarks=0,0,0,0,0,0 anti=0 unknown=mass\n"));

  // The output is itself a catalogue, so it can be read back. These runs call RunTool directly,
  // because Run would put small.cat in front.
  zqtest::WriteFile(directory.path() / "updated.cat", run.out);
  const zqtest::ToolRun shown =
      zqtest::RunTool({"--catalogue", "updated.cat", "show", "W-"}, directory.path());
  EXPECT_THAT(shown.out, HasSubstr("\n  mass             80362 +8 -8 MeV = 80.362 GeV\n"
                                   "  width            2140 +50 -50 MeV = 2.14 GeV\n"));
  // Reading and writing once more must not change a byte. Numbers such as 0.050000000000000003
  // carry 17 digits, enough to give the same double again.
  const zqtest::ToolRun again =
      zqtest::RunTool({"--catalogue", "updated.cat", "catalogue"}, directory.path());
  EXPECT_EQ(again.out, run.out);
}

// The last line of the file spoilt three ways; each time nothing is applied
// and nothing written, whichever way the file is given.
TEST_F(PdgUpdateCommandTest, AMalformedOrCutShortFileChangesNothingAndSaysWhere) {
  const std::string good = massWidthFile.substr(0, massWidthFile.rfind("     423"));
  const std::string charm = massWidthFile.substr(good.size());
  const struct {
    std::string text;
    std::string error;
  } spoilt[] = {
      {good + "     4x3" + charm.substr(8),
       "zqpartutils: bad.txt:7: the first PDG code (columns 1-8) '4x3' is not an integer; "
       "nothing applied\n"},
      {good + charm.substr(0, 40),
       "zqpartutils: bad.txt:7: the file ends within this line, which has no line feed: it was "
       "cut short; nothing applied\n"},
      {good + "      24" + charm.substr(8),
       "zqpartutils: bad.txt:7: code 24 is given twice, first at line 3; nothing applied\n"},
  };
  for (const auto& [text, error] : spoilt) {
    zqtest::WriteFile(directory.path() / "bad.txt", text);
    // An empty out shows that the catalogue command did not run after the failed update, so no
    // half-updated catalogue is written.
    const zqtest::ToolRun option = Run({"--pdg-update", "bad.txt", "catalogue"});
    EXPECT_EQ(option.status, 2);
    EXPECT_THAT(option.out, IsEmpty());
    EXPECT_EQ(option.err, error);
    // The command must fail with the same words as the option.
    const zqtest::ToolRun command = Run({"pdg-update", "bad.txt"});
    EXPECT_EQ(command.status, 2);
    EXPECT_THAT(command.out, IsEmpty());
    EXPECT_EQ(command.err, error);
  }
  const zqtest::ToolRun missing = Run({"pdg-update", "missing.txt"});
  EXPECT_EQ(missing.status, 2);
  // The reason that follows the colon comes from the system, so it is left open.
  EXPECT_THAT(missing.err, HasSubstr("zqpartutils: missing.txt: cannot be opened: "));
}

// a's channels move, one changes its ratio and one its daughters' order,
// which makes it another channel; b gains a table and the partial mark.
const std::string oldCatalogue =
    "particle a encoding=1 type=t mass=1 mass_error=0.1,0.1\n"
    "decay a br=0.5 daughters=b,c\n"
    "decay a br=0.3 daughters=b\n"
    "decay a br=0.2 kinematics=k daughters=c\n"
    "particle b encoding=2 type=t\n"
    "particle c encoding=5 type=t\n"
    "particle gone encoding=3 type=t\n";
// The particles stand in another order than in the old catalogue, and the expected output follows
// this one: b before a. c is the same in both and so must not appear.
const std::string newCatalogue =
    "particle b encoding=2 type=t decays=partial\n"
    "decay b br=1 daughters=c\n"
    "particle c encoding=5 type=t\n"
    "particle a encoding=1 type=t mass=2 mass_error=0.1,0.2\n"
    "decay a br=0.2 kinematics=k daughters=c\n"
    "decay a br=0.4 daughters=b,c\n"
    "decay a br=0.3 daughters=b,c,c\n"
    "particle new encoding=4 type=t\n";

// Unlike the fixture above it has no helper that adds --catalogue, since diff takes both its
// catalogues as arguments and refuses that option.
class DiffCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zqtest::WriteFile(directory.path() / "old.cat", oldCatalogue);
    zqtest::WriteFile(directory.path() / "new.cat", newCatalogue);
  }

  zqtest::TemporaryDirectory directory;
};

// Channels are matched by their kinematics and daughters, not by position: the one with kinematics
// k moves from last to first and gives no line. b,c has a partner and shows its new ratio, with
// br[1] counting from 0 in NEW. The channels with ratio 0.3 have different daughters, so they
// appear as one removed and one added. Two lines for b and five for a make the 7 values.
TEST_F(DiffCommandTest, ListsWhatOnlyOneHoldsAndEveryDifferenceOfTheRest) {
  const zqtest::ToolRun run = zqtest::RunTool({"diff", "old.cat", "new.cat"}, directory.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "only in OLD: gone encoding=3\n"
            "only in NEW: new encoding=4\n"
            "b decays complete -> partial\n"
            "b channel added br=1 kinematics=phase_space daughters=c\n"
            "a mass 1 -> 2\n"
            "a mass_error 0.10000000000000001,0.10000000000000001 -> "
            "0.10000000000000001,0.20000000000000001\n"
            "a channel removed br=0.29999999999999999 kinematics=phase_space daughters=b\n"
            "a channel added br=0.29999999999999999 kinematics=phase_space daughters=b,c,c\n"
            "a br[1] 0.5 -> 0.40000000000000002\n"
            "1 particle only in OLD, 1 only in NEW; 7 values differ in 2 particles\n");
  EXPECT_THAT(run.err, IsEmpty());
}

TEST_F(DiffCommandTest, GivesTheSameAsOneJsonObject) {
  const zqtest::ToolRun run =
      zqtest::RunTool({"diff", "--format", "json", "old.cat", "new.cat"}, directory.path());
  EXPECT_EQ(run.status, 1);
  // at() throws on a key that is absent, so a renamed key fails the test at that point.
  const nlohmann::json diff = nlohmann::json::parse(run.out);
  EXPECT_EQ(diff.at("same"), false);
  EXPECT_EQ(diff.at("only_in_old"), nlohmann::json::parse(R"([{"name":"gone","encoding":3}])"));
  EXPECT_EQ(diff.at("only_in_new"), nlohmann::json::parse(R"([{"name":"new","encoding":4}])"));
  ASSERT_EQ(diff.at("changed").size(), 2u);
  // Element 0 is b, by the order of NEW.
  const nlohmann::json& a = diff.at("changed").at(1);
  EXPECT_EQ(a.at("name"), "a");
  // The channels added and removed have arrays of their own here, so changes holds only the mass,
  // the mass error and br[1], in that order.
  EXPECT_EQ(a.at("changes").at(1),
            nlohmann::json::parse(R"({"property":"mass_error","old":[0.1,0.1],"new":[0.1,0.2]})"));
  // A changed ratio carries its kinematics and daughters, because the index alone does not tell
  // which channel of OLD it belongs to.
  EXPECT_EQ(a.at("changes").at(2), nlohmann::json::parse(R"({"property":"br[1]","old":0.5,"new":0.4,
                                      "kinematics":"phase_space","daughters":["b","c"]})"));
  EXPECT_EQ(a.at("channels_removed"),
            nlohmann::json::parse(R"([{"br":0.3,"kinematics":"phase_space","daughters":["b"]}])"));
  EXPECT_EQ(a.at("channels_added").at(0).at("daughters"),
            nlohmann::json::parse(R"(["b","c","c"])"));
}

// The statuses are those of the diff utility: 0 for no difference, 1 for differences, 2 for
// trouble.
TEST_F(DiffCommandTest, ExitsAsDiffDoes) {
  const zqtest::ToolRun same = zqtest::RunTool({"diff", "old.cat", "old.cat"}, directory.path());
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(same.out, "0 particles only in OLD, 0 only in NEW; 0 values differ in 0 particles\n");
  // The word builtin stands for the built-in set; the directory holds no file of that name.
  const zqtest::ToolRun builtIn = zqtest::RunTool({"diff", "builtin", "builtin"}, directory.path());
  EXPECT_EQ(builtIn.status, 0);

  const zqtest::ToolRun missing =
      zqtest::RunTool({"diff", "old.cat", "missing.cat"}, directory.path());
  EXPECT_EQ(missing.status, 2);
  EXPECT_THAT(missing.out, IsEmpty());
  EXPECT_THAT(missing.err, HasSubstr("zqpartutils: missing.cat: cannot be opened: "));
  // A catalogue that exists but cannot be parsed is trouble too, not a difference: this particle
  // has no encoding.
  zqtest::WriteFile(directory.path() / "bad.cat", "particle a type=t\n");
  const zqtest::ToolRun bad = zqtest::RunTool({"diff", "bad.cat", "old.cat"}, directory.path());
  EXPECT_EQ(bad.status, 2);
  EXPECT_THAT(bad.err, EndsWith("missing required key 'encoding'\n"));

  // Both sides are named after the command, so a catalogue given by option would have no part in
  // the comparison; it is refused, not ignored.
  const zqtest::ToolRun option =
      zqtest::RunTool({"--catalogue", "old.cat", "diff", "old.cat", "new.cat"}, directory.path());
  EXPECT_EQ(option.status, 2);
  EXPECT_THAT(option.err, HasSubstr("do not apply to it"));
}

}  // namespace
