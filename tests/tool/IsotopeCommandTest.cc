// zqpartutils isotope: how Z, A and E may be given, what a hit prints at each
// verbose level, and a level whose moment the data file does not give.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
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
using ::testing::Not;
using ::testing::StartsWith;

// The neutron first, as in the shipped file; a level without a moment and
// one whose moment is not a number.
const char* const moments =
    "0 NN 1 0 10.2 m 1 -1.9130427\n"
    "1 H 1 0 0 stable 1 2.792847351\n"
    "5 B 12 0 0.02 s 2\n"
    "5 B 13 0 0.017 s 3 (2.6)\n"
    "92 U 235 0 7.04e8 y 7 -0.38\n"
    "92 U 235 0.0001 26 m 1 -0.2\n";

// Runs the isotope command once for each row of a table and compares its exit status and both
// outputs with what the row expects. The test writes the small moments table into a fresh
// temporary directory and runs the tool there, so a row needs only the relative name moments.txt.
// A row without environment entries gets --data appended; a row with them has to name the data
// file through its variable. The last test gives neither, which makes the tool fall back on its
// shipped file.
struct IsotopeCase {
  const char* description;
  std::vector<std::string> arguments;
  int status;
  Matcher<std::string> out;
  Matcher<std::string> err;
  std::map<std::string, std::optional<std::string>> environment = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IsotopeCase; without it a failing case would be shown as a dump of bytes.
void PrintTo(const IsotopeCase& c, std::ostream* out) { *out << c.description; }

// Shared by the case table and the shipped-file test, so the first line of moments has to agree
// with the shipped neutron record in spin and moment.
const std::string neutron =
    "isotope found: Z = 0 (NN), A = 1, excitation energy 0 MeV, 2J = 1\n"
    "magnetic moment: -1.9130427 nuclear magnetons\n";
const std::string uranium235 =
    "isotope found: Z = 92 (U), A = 235, excitation energy 0 MeV, 2J = 7\n"
    "magnetic moment: -0.38 nuclear magnetons\n";

// The rows copy neutron and uranium235 while they are initialised, so both strings have to be
// defined above them in this file. A hit exits with 0 even when its moment is unreadable, a miss
// with 1, and a Z that cannot be understood with 2.
const IsotopeCase isotopeCases[] = {
    {"Z 0 is the neutron", {"isotope", "0", "1", "0"}, 0, Eq(neutron), IsEmpty()},
    {"E left out is the ground state", {"isotope", "92", "235"}, 0, Eq(uranium235), IsEmpty()},
    {"Z as an element symbol", {"isotope", "U", "235", "0"}, 0, Eq(uranium235), IsEmpty()},
    {"the neutron's symbol as the file writes it",
     {"isotope", "NN", "1"},
     0,
     Eq(neutron),
     IsEmpty()},
    {"an excited level by its energy",
     {"isotope", "U", "235", "0.0001"},
     0,
     Eq("isotope found: Z = 92 (U), A = 235, excitation energy 0.0001 MeV, 2J = 1\n"
        "magnetic moment: -0.2 nuclear magnetons\n"),
     IsEmpty()},
    {"a symbol in another letter case is named with the file's",
     {"isotope", "u", "235"},
     2,
     IsEmpty(),
     Eq("zqpartutils: Z 'u' is neither a whole number nor an element symbol; did you mean "
        "'U'?\n")},
    {"a level without a moment says so rather than print 0",
     {"isotope", "B", "12"},
     0,
     Eq("isotope found: Z = 5 (B), A = 12, excitation energy 0 MeV, 2J = 2\n"
        "magnetic moment: not known, the data file's moment of this level cannot be read\n"),
     IsEmpty()},
    {"an unreadable moment says so rather than print 0",
     {"isotope", "5", "13", "0"},
     0,
     AllOf(HasSubstr("cannot be read\n"), Not(HasSubstr("nuclear magnetons"))),
     IsEmpty()},
    {"a miss lists the levels, an unreadable moment as such",
     {"isotope", "B", "13", "1"},
     1,
     IsEmpty(),
     Eq("zqpartutils: no isotope with Z = 5, A = 13 and excitation energy 1 MeV in moments.txt\n"
        "zqpartutils: moments.txt holds for Z = 5, A = 13: 0 MeV (moment unreadable); E matches "
        "a level within 0.1% of the level's energy\n")},
    {"the internal units and the file read only at verbose 2",
     {"--verbose", "2", "isotope", "1", "1"},
     0,
     Eq("Isotope Z = 1, A = 1, excitation energy 0 MeV, 2J = 1, magnetic moment 8.80432e-11 MeV "
        "per internal flux unit\n"
        "isotope found: Z = 1 (H), A = 1, excitation energy 0 MeV, 2J = 1\n"
        "magnetic moment: 2.792847351 nuclear magnetons\n"),
     Eq("reading moments.txt (named by --data)\n")},
    {"verbose 2 tells the variable's file",
     {"--verbose", "2", "isotope", "1", "1"},
     0,
     HasSubstr("magnetic moment: 2.792847351"),
     Eq("reading moments.txt (named by ZQIONMAGNETICMOMENT; --data FILE names another)\n"),
     {{"ZQIONMAGNETICMOMENT", "moments.txt"}}},
};

// Each case reads moments.txt, named by --data unless the case names it in
// the environment.
class IsotopeCommandTest : public ::testing::TestWithParam<IsotopeCase> {};

TEST_P(IsotopeCommandTest, ExitStatusAndOutputs) {
  const IsotopeCase& c = GetParam();
  zqtest::TemporaryDirectory directory;
  zqtest::WriteFile(directory.path() / "moments.txt", moments);
  std::vector<std::string> arguments = c.arguments;
  // Appended behind the row's own words: isotope 92 235 becomes isotope 92 235 --data moments.txt.
  // With the variable set the option is left out, because such a row checks that the variable
  // names the file.
  if (c.environment.empty()) arguments.insert(arguments.end(), {"--data", "moments.txt"});
  const zqtest::ToolRun run = zqtest::RunTool(arguments, directory.path(), c.environment);
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_THAT(run.out, c.out);
  EXPECT_THAT(run.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(Tool, IsotopeCommandTest, ::testing::ValuesIn(isotopeCases),
                         zqtest::NamedByDescription());

// Without --data and the variable, verbose 2 says that the shipped file is
// read and why; the shipped file's first record is the free neutron.
TEST(IsotopeShippedFileTest, Verbose2SaysWhichFileAndWhy) {
  zqtest::TemporaryDirectory directory;
  const zqtest::ToolRun run =
      zqtest::RunTool({"--verbose", "2", "isotope", "0", "1"}, directory.path());
  EXPECT_EQ(run.status, 0) << run.err;
  // The leading line feed requires a line ahead of the result, which at verbose 2 is the one in
  // internal units.
  EXPECT_THAT(run.out, HasSubstr("\n" + neutron));
  // The path between the two matched pieces depends on where the data file lies, so it is left
  // unchecked.
  EXPECT_THAT(run.err, AllOf(StartsWith("reading "),
                             HasSubstr("ZqIsotopeMagneticMoments.txt (the shipped data file, since "
                                       "neither --data nor ZQIONMAGNETICMOMENT names one)\n")));
}

}  // namespace
