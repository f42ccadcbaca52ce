// The tool's messages for the slips a new user makes: a word after "--"
// that looks like an option, a missing required option, counts of one, sums
// with many digits. Command lines over one small catalogue.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ToolRunner.hh"
#include "ZqTestSupport.hh"

namespace {

using ::testing::AllOf;
using ::testing::Eq;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Matcher;
using ::testing::StartsWith;

// A name that looks like an option, and ratios that add up to
// 0.30000000000000004.
const char* const catalogue =
    "particle pi+ encoding=211 type=meson mass=125 decays=partial\n"
    "particle -odd encoding=7 type=odd\n"
    "decay pi+ br=0.1 daughters=-odd\n"
    "decay pi+ br=0.2 daughters=-odd\n";

// One command line and what the tool must answer to it. The outputs are matchers, so one case can
// pin a whole text with Eq and another only the part it is about.
struct MessageCase {
  const char* description;
  // Only the words that follow "--catalogue catalogue.cat", which the test puts in front.
  std::vector<std::string> arguments;
  int status;
  Matcher<std::string> out;
  Matcher<std::string> err;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MessageCase. Without it a failure would show the case as raw bytes.
void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.description; }

// The statuses fall into three groups: 0 for a command carried out, even with a complaint on err
// about a selection that matches nothing; 1 for a check that finds errors; 2 for a refused command
// line, which leaves out empty. In the check case neither particle line gives a charge, which then
// counts as 0, and 0.1 + 0.2 must be shown as 0.3.
const MessageCase messageCases[] = {
    {"-- ends the options, also after an argument",
     {"show", "pi+", "--", "-odd"},
     0,
     AllOf(StartsWith("pi+\n"), HasSubstr("\n\n-odd\n")),
     IsEmpty()},
    {"-- ends the options of a selection",
     {"export", "--format", "csv", "--", "-odd", "--format"},
     0,
     HasSubstr("\n-odd,7,odd,"),
     Eq("zqpartutils: '--format' selects no particle\n")},
    {"a word after -- is an argument too many as it was typed",
     {"isotope", "1", "1", "0", "--", "-x"},
     2,
     IsEmpty(),
     StartsWith(
         "zqpartutils: '-x' is one argument too many for 'isotope Z A [E] [--data FILE]'\n")},
    {"a missing required option is named",
     {"export"},
     2,
     IsEmpty(),
     Eq("zqpartutils: export: --format is missing; usage: zqpartutils export --format csv|json "
        "[SELECTION...]\n"
        "Run 'zqpartutils help export' for its usage.\n")},
    {"a count of one agrees with its noun",
     {"check"},
     1,
     Eq("error: -odd: charge 0 but its PDG code 7 gives -1/3\n"
        "error: -odd: 2J = 0 but its PDG code 7 gives J 1/2 (2J = 1)\n"
        "note: pi+: branching ratios sum to 0.3 in 2 channels; the catalogue marks this table "
        "partial\n"
        "error: pi+: charge 0 but its PDG code 211 gives +1\n"),
     Eq("checked 2 particles: 3 errors, 1 note\n")},
    {"--anti without a retrieval is named",
     {"--anti", "list"},
     2,
     IsEmpty(),
     StartsWith("zqpartutils: --anti applies edits to anti-particles as well; give it with "
                "--retrieve DIR, --retrieve-raw DIR or the command retrieve\n")},
    {"a failing --retrieve-raw names its option and directory",
     {"--retrieve-raw", "catalogue.cat", "list"},
     2,
     IsEmpty(),
     Eq("zqpartutils: --retrieve-raw catalogue.cat: is not a directory\n")},
};

class MessagesTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(MessagesTest, ExitStatusAndOutputs) {
  zqtest::TemporaryDirectory directory;
  zqtest::WriteFile(directory.path() / "catalogue.cat", catalogue);
  // The option has to come before the case's words: after a "--" among them it would be read as a
  // plain word.
  std::vector<std::string> arguments{"--catalogue", "catalogue.cat"};
  arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  const zqtest::ToolRun run = zqtest::RunTool(arguments, directory.path());
  EXPECT_EQ(run.status, GetParam().status) << run.err;
  EXPECT_THAT(run.out, GetParam().out);
  EXPECT_THAT(run.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(Tool, MessagesTest, ::testing::ValuesIn(messageCases),
                         zqtest::NamedByDescription());

// One edited value, one kept: both counts of one agree.
TEST(RetrieveMessagesTest, CountsOfOneAgree) {
  zqtest::TemporaryDirectory directory;
  zqtest::WriteFile(directory.path() / "one.cat",
                    "particle p encoding=1 type=t mass=139.57039 charge=0.1\n");
  // This run writes out/p.txt, which the steps below edit, so a failure here ends the test.
  ASSERT_EQ(zqtest::RunTool({"--catalogue", "one.cat", "text", "out"}, directory.path()).status, 0);
  std::string file = zqtest::ReadFile(directory.path() / "out" / "p.txt");
  // Both numbers have 13 characters, so the layout of the text stays as it was. If the charge were
  // written in another form, find would give npos and replace would throw std::out_of_range.
  file.replace(file.find("1.0000000e-01"), 13, "2.0000000e-01");
  zqtest::WriteFile(directory.path() / "out" / "p.txt", file);
  const zqtest::ToolRun run =
      zqtest::RunTool({"--catalogue", "one.cat", "retrieve", "out"}, directory.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "p charge 0.10000000000000001 -> 0.20000000000000001\n"
            "1 value changed in 1 particle\n"
            "1 unedited value kept its full precision\n");
}

}  // namespace
