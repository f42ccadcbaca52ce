// zqpartutils decays and --decays over a small decay file: the report, the
// tables that check, show and catalogue then see, --normalise, and a
// malformed file that changes nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ToolRunner.hh"
#include "ZqTestSupport.hh"

namespace {

using ::testing::AllOf;
using ::testing::ContainsRegex;
using ::testing::Eq;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// D0 and its conjugate replace the built-in set's partial tables; B(s)0 has
// none; B_s0L is EvtGen's and not the catalogue's; Xsd is EvtGen's own
// pseudo-particle.
const std::string smallFile =
    "# a small decay file\n"
    "Decay D0\n"
    "0.4  K- pi+        PHOTOS PHSP;\n"
    "0.2  K- pi+ pi0    D_DALITZ;\n"
    "0.2  Xsd anti-Xsd  PYTHIA 42;\n"
    "Enddecay\n"
    "CDecay anti-D0\n"
    "Decay B_s0\n"
    "1.0 J/psi phi SVV_HELAMP 1 0 1 0 1 0;\n"
    "Enddecay\n"
    "Decay B_s0L\n"
    "1.0 J/psi phi PHSP;\n"
    "Enddecay\n";

class DecaysCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zqtest::WriteFile(directory.path() / "small.dec", smallFile);
    zqtest::WriteFile(directory.path() / "bad.dec",
                      "Decay D0\n0.4 K- pi+ PHSP;\n0.x K- pi+ PHSP;\nEnddecay\n");
  }
  zqtest::ToolRun Run(const std::vector<std::string>& arguments) const {
    return zqtest::RunTool(arguments, directory.path());
  }
  zqtest::TemporaryDirectory directory;
};

TEST_F(DecaysCommandTest, ReportsEachTableReplacedAndWhatTheCatalogueLacks) {
  const zqtest::ToolRun run = Run({"decays", "small.dec"});
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.err, IsEmpty());
  EXPECT_THAT(run.out,
              Eq("D0: 6 channels, sum 0.3568 -> 3 channels, sum 0.8000\n"
                 "anti_D0: 6 channels, sum 0.3568 -> 3 channels, sum 0.8000\n"
                 "B(s)0: no decay table -> 1 channel, sum 1.0000\n"
                 "3 decay tables taken from small.dec: 2 replaced, 1 new, 7 channels\n"
                 "the catalogue holds no particle for 1 of the file's decays: B_s0L\n"
                 "2 daughter names map to no particle of the catalogue and are kept as "
                 "written: Xsd and anti-Xsd\n"));
  EXPECT_THAT(Run({"decays", "--normalise", "small.dec"}).out,
              HasSubstr("D0: 6 channels, sum 0.3568 -> 3 channels, sum 1.0000\n"));
}

TEST_F(DecaysCommandTest, TheCommandsSeeTheFilesTablesComplete) {
  const zqtest::ToolRun show = Run({"--decays", "small.dec", "--normalise", "show", "D0"});
  EXPECT_EQ(show.status, 0);
  EXPECT_THAT(show.out, AllOf(HasSubstr("3 channels, branching ratios sum to 1\n"
                                        "    0  br 0.5  PHOTOS_PHSP  -> K- pi+\n"
                                        "    1  br 0.25  D_DALITZ  -> K- pi+ pi0\n"),
                              Not(HasSubstr("partial"))));

  // Notes, not errors: the sum as written and the daughters kept by name.
  const zqtest::ToolRun check = Run({"--decays", "small.dec", "check"});
  EXPECT_EQ(check.status, 0);
  EXPECT_THAT(check.out,
              AllOf(HasSubstr("note: D0: channel 2 (D0 -> Xsd anti-Xsd): daughter 'Xsd' is not "
                              "in the catalogue; kept as the decay file names it\n"),
                    HasSubstr("note: D0: branching ratios sum to 0.8 in 3 channels, as the decay "
                              "file gives them\n"),
                    HasSubstr("note: D+: branching ratios sum to 0.391"),
                    Not(HasSubstr("error:")), Not(HasSubstr("D0: branching ratios sum to 0.3568"))));

  const zqtest::ToolRun written = Run({"--decays", "small.dec", "catalogue"});
  EXPECT_EQ(written.status, 0);
  EXPECT_THAT(written.out,
              AllOf(HasSubstr("width_error=3.9999999999999999e-12,3.9999999999999999e-12\n"
                              "decay D0 br=0.40000000000000002 kinematics=PHOTOS_PHSP "
                              "daughters=K-,pi+\n"),
                    HasSubstr("decay anti_D0 br=0.20000000000000001 kinematics=PYTHIA "
                              "daughters=anti-Xsd,Xsd\n"),
                    HasSubstr("decay B(s)0 br=1 kinematics=SVV_HELAMP daughters=J/psi,phi\n"),
                    // The file's table is complete; the built-in one was partial.
                    Not(ContainsRegex("particle D0 [^\n]* decays=partial"))));
  // The built-in set stays as it is.
  const std::string builtIn = Run({"catalogue"}).out;
  EXPECT_THAT(builtIn, AllOf(Not(HasSubstr("PHOTOS_PHSP")),
                             ContainsRegex("particle D0 [^\n]* decays=partial")));
}

TEST_F(DecaysCommandTest, AMalformedFileChangesNothingAndSaysWhere) {
  const std::string refusal =
      "zqpartutils: bad.dec:3: the branching ratio '0.x' of a channel of 'D0' is not a number; "
      "nothing applied\n";
  for (const auto& arguments : {std::vector<std::string>{"--decays", "bad.dec", "catalogue"},
                                std::vector<std::string>{"decays", "bad.dec"}}) {
    const zqtest::ToolRun run = Run(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.out, IsEmpty());
    EXPECT_EQ(run.err, refusal);
  }
  const zqtest::ToolRun missing = Run({"decays", "missing.dec"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_THAT(missing.err, HasSubstr("zqpartutils: missing.dec: cannot be opened"));
  const zqtest::ToolRun alone = Run({"--normalise", "list", "pi+"});
  EXPECT_EQ(alone.status, 2);
  EXPECT_THAT(alone.err, HasSubstr("--normalise scales the tables of a decay file"));
}

// The LHCb experiment's decay file leaves check with no error that the
// built-in set does not have: what its tables leave to their models is told
// in notes, the daughters the catalogue lacks by name.
TEST(DecaysOfTheLhcbFileTest, LeaveCheckWithoutErrors) {
  const std::filesystem::path path = zqtest::ReferenceData("decays/DECAY_LHCB.DEC");
  ZQ_REQUIRE_REFERENCE_DATA(path);
  zqtest::TemporaryDirectory directory;
  const zqtest::ToolRun check = zqtest::RunTool({"--decays", path.string(), "check"},
                                                directory.path());
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_THAT(check.out, AllOf(Not(HasSubstr("error:")),
                               HasSubstr("(psi(3770) -> rndmflav anti-rndmflav): daughter "
                                         "'rndmflav' is not in the catalogue")));
  const zqtest::ToolRun show = zqtest::RunTool({"--decays", path.string(), "show", "D0"},
                                               directory.path());
  EXPECT_THAT(show.out, AllOf(HasSubstr("137 channels"),
                              HasSubstr("    0  br 0.0216  PHOTOS_ISGW2  -> K*(892)- e+ nu_e\n")));
}

}  // namespace
