// What show and export tell of values that the catalogue marks unknown, of
// stable particles, of NaN and the infinities and of names that are not
// UTF-8: command lines over one small catalogue, with what each writes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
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

// Two names that differ only in a byte that is not UTF-8, and a table whose
// ratios add up to 0.30000000000000004.
const std::string marked =
    "particle tau'- encoding=17 type=lepton charge=-1 2J=1 unknown=mass,width,lifetime\n"
    "particle e- encoding=11 type=lepton mass=0.511 charge=-1 2J=1 stable=1\n"
    "particle D0 encoding=421 type=meson mass=1864.84 decays=partial unknown=width,lifetime "
    "mass_error=0.05,0.04\n"
    "decay D0 br=0.1 daughters=e-\n"
    "decay D0 br=0.2 daughters=e-\n"
    "particle odd\xff encoding=1 type=t mass=nan width=inf lifetime=-inf\n"
    "particle odd\xfe encoding=2 type=t charge=nan mu=-inf\n"
    "decay odd\xfe br=nan daughters=odd\xff\n";

// Checks that a value marked unknown stays distinct from a real 0 in what the tool prints, exports
// and writes back. The table rows run show and export over one catalogue text, which each run
// writes anew into its own temporary directory. Two further tests leave that catalogue aside: one
// parses a JSON export of the built-in set, the other sends a particle through text files, edits
// its mass and reads the catalogue that results. The tests share no state on disk, so they can run
// in any order.
struct ShownCase {
  const char* description;
  std::vector<std::string> arguments;
  // Standard output alone varies by row: the test demands status 0 and an empty standard error of
  // each, so a command that fails or warns cannot be a row here.
  Matcher<std::string> out;
};

void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.description; }

// Without names the export is sorted by bytes, so D0 comes before e-, and the name ending in 0xfe
// before the one ending in 0xff although the catalogue gives them the other way round. With names
// the output follows the arguments. A byte that is not UTF-8 is written as a backslash, x and two
// hex digits, which keeps the two names apart; JSON doubles that backslash, so a parser gives back
// a single one. The CSV quotes the error pair because it contains a comma.
const ShownCase shownCases[] = {
    {"show says unknown rather than 0",
     {"show", "tau'-"},
     AllOf(HasSubstr("\n  mass             unknown\n"
                     "  width            unknown\n"
                     "  lifetime         unknown\n"),
           Not(HasSubstr("0 MeV")))},
    {"show says a stable particle is stable rather than its lifetime 0",
     {"show", "e-"},
     AllOf(HasSubstr("\n  width            0 MeV = 0 GeV\n"
                     "  lifetime         stable\n"),
           HasSubstr("\n  stable           yes\n"))},
    {"show gives a known mass beside the unknown width, and sums with six digits",
     {"show", "D0"},
     AllOf(HasSubstr("\n  mass             1864.84 +0.05 -0.04 MeV = 1.86484 GeV\n"
                     "  width            unknown\n"
                     "  lifetime         unknown\n"),
           HasSubstr("  decay table      2 channels, branching ratios sum to 0.3 (partial: not "
                     "every decay mode is listed)\n"))},
    {"CSV leaves unknown values empty and keeps NaN and the infinities, in name order",
     {"export", "--format", "csv"},
     Eq("name,encoding,type,mass,width,charge,2J,2I,P,C,mu,lifetime,stable,shortlived,quarks,"
        "antiquarks,anti,decays,mass_error,width_error\n"
        "D0,421,meson,1864.84,,0,0,-1,0,0,0,,0,0,\"0,0,0,0,0,0\",\"0,0,0,0,0,0\",0,partial,"
        "\"0.05,0.04\",\n"
        "e-,11,lepton,0.511,0,-1,1,-1,0,0,0,0,1,0,\"0,0,0,0,0,0\",\"0,0,0,0,0,0\",0,complete,,\n"
        "odd\\xfe,2,t,0,0,nan,0,-1,0,0,-inf,0,0,0,\"0,0,0,0,0,0\",\"0,0,0,0,0,0\",0,complete,,\n"
        "odd\\xff,1,t,nan,inf,0,0,-1,0,0,0,-inf,0,0,\"0,0,0,0,0,0\",\"0,0,0,0,0,0\",0,complete,,\n"
        "tau'-,17,lepton,,,-1,1,-1,0,0,0,,0,0,\"0,0,0,0,0,0\",\"0,0,0,0,0,0\",0,complete,,\n")},
    {"JSON writes unknown values as null, NaN and the infinities as strings",
     {"export", "--format", "json", "tau'-", "odd\xff", "odd\xfe"},
     Eq("[\n"
        "{\"name\":\"tau'-\",\"encoding\":17,\"type\":\"lepton\",\"mass\":null,\"width\":null,"
        "\"charge\":-1.0,\"2J\":1,\"2I\":-1,\"P\":0,\"C\":0,\"mu\":0.0,\"lifetime\":null,"
        "\"stable\":false,\"shortlived\":false,\"quarks\":[0,0,0,0,0,0],"
        "\"antiquarks\":[0,0,0,0,0,0],\"anti\":0,\"partial\":false,\"mass_error\":null,\"width_"
        "error\":null,\"decays\":null},\n"
        "{\"name\":\"odd\\\\xff\",\"encoding\":1,\"type\":\"t\",\"mass\":\"nan\",\"width\":\"inf\","
        "\"charge\":0.0,\"2J\":0,\"2I\":-1,\"P\":0,\"C\":0,\"mu\":0.0,\"lifetime\":\"-inf\","
        "\"stable\":false,\"shortlived\":false,\"quarks\":[0,0,0,0,0,0],"
        "\"antiquarks\":[0,0,0,0,0,0],\"anti\":0,\"partial\":false,\"mass_error\":null,\"width_"
        "error\":null,\"decays\":null},\n"
        "{\"name\":\"odd\\\\xfe\",\"encoding\":2,\"type\":\"t\",\"mass\":0.0,\"width\":0.0,"
        "\"charge\":\"nan\",\"2J\":0,\"2I\":-1,\"P\":0,\"C\":0,\"mu\":\"-inf\",\"lifetime\":0.0,"
        "\"stable\":false,\"shortlived\":false,\"quarks\":[0,0,0,0,0,0],"
        "\"antiquarks\":[0,0,0,0,0,0],\"anti\":0,\"partial\":false,\"mass_error\":null,\"width_"
        "error\":null,\"decays\":[{\"br\":\"nan\","
        "\"kinematics\":\"phase_space\",\"daughters\":[\"odd\\\\xff\"]}]}\n"
        "]\n")},
    {"JSON marks the partial table",
     {"export", "--format", "json", "D0"},
     AllOf(HasSubstr("\"width\":null,"), HasSubstr("\"lifetime\":null,"),
           HasSubstr("\"partial\":true,\"mass_error\":[0.05,0.04],\"width_error\":null,"
                     "\"decays\":[{\"br\":0.1,"))},
};

class MarkedValuesTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(MarkedValuesTest, ShowAndExportTellWhatIsUnknown) {
  zqtest::TemporaryDirectory directory;
  zqtest::WriteFile(directory.path() / "marked.cat", marked);
  // The option that names the catalogue goes ahead of the row's words, since those begin with the
  // command itself: --catalogue marked.cat show e-.
  std::vector<std::string> arguments{"--catalogue", "marked.cat"};
  arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  const zqtest::ToolRun run = zqtest::RunTool(arguments, directory.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, GetParam().out);
  EXPECT_THAT(run.err, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Tool, MarkedValuesTest, ::testing::ValuesIn(shownCases),
                         zqtest::NamedByDescription());

// The built-in set's unknown values reach the export as null, and the
// output still loads as JSON.
TEST(MarkedValuesOfTheBuiltInSetTest, ExportAsNull) {
  zqtest::TemporaryDirectory directory;
  const zqtest::ToolRun run =
      zqtest::RunTool({"export", "--format", "json", "tau'-", "K0", "e-"}, directory.path());
  ASSERT_EQ(run.status, 0) << run.err;
  // A bare nan or other text that is not JSON makes parse throw, which fails the test.
  const nlohmann::json all = nlohmann::json::parse(run.out);
  // Indexing a const JSON array past its end is undefined, so the size is settled before the
  // elements are read. They stand in the order of the arguments: tau'-, K0, e-.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_TRUE(all[0].at("mass").is_null());
  EXPECT_TRUE(all[1].at("width").is_null());
  EXPECT_TRUE(all[1].at("lifetime").is_null());
  // The marks work value by value: K0 keeps its mass as a number while its width and lifetime are
  // null.
  EXPECT_GT(all[1].at("mass").get<double>(), 497.0);
  // A stable particle's lifetime is a known 0. Reading null as a double would throw, so this also
  // proves that a number was written.
  EXPECT_EQ(all[2].at("lifetime").get<double>(), 0.0);
}

// A value that an edit gives is known from then on; the other marks stay.
TEST(MarkedValuesAfterAnEditTest, AnEditedValueIsNoLongerUnknown) {
  zqtest::TemporaryDirectory directory;
  zqtest::WriteFile(directory.path() / "x.cat",
                    "particle x encoding=1 type=t decays=partial unknown=mass,width\n");
  ASSERT_EQ(zqtest::RunTool({"--catalogue", "x.cat", "text", "out"}, directory.path()).status, 0);
  std::string file = zqtest::ReadFile(directory.path() / "out" / "x.txt");
  // The text file has no mark for unknown and shows such a mass as a plain 0. The line feed in
  // front ties the match to the first word of a line, where the mass stands.
  const std::string unknownMass = "\n0.0000000e+00 ";
  // Stops here if the text was not found, because replace at npos would throw and hide the file's
  // content from the failure message.
  ASSERT_NE(file.find(unknownMass), std::string::npos) << file;
  // The file holds GeV and the catalogue MeV, so 1.5 has to come back as 1500. The blank is put
  // back to keep the next word separate.
  file.replace(file.find(unknownMass), unknownMass.size(), "\n1.5 ");
  zqtest::WriteFile(directory.path() / "out" / "x.txt", file);
  // A later edit back to 0 gives a mass of 0, which is known.
  std::filesystem::create_directories(directory.path() / "zero");
  // The 5 counts the line feed, the three characters of 1.5 and the blank, so the rest of the line
  // is untouched.
  file.replace(file.find("\n1.5 "), 5, "\n0 ");
  zqtest::WriteFile(directory.path() / "zero" / "x.txt", file);
  const zqtest::ToolRun run =
      zqtest::RunTool({"--catalogue", "x.cat", "--retrieve", "out", "catalogue"}, directory.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr(" mass=1500 "));
  // The line feed straight after width shows that the list of unknown values ends there: mass has
  // left it, while width and the partial decay table keep their marks.
  EXPECT_THAT(run.out, HasSubstr(" anti=0 decays=partial unknown=width\n"));
  // The directories are applied in the order given. The first sets 1500, so the 0 of the second
  // differs from the value in place and counts as an edit; the mass must then be printed as 0 and
  // stay off the unknown list.
  const zqtest::ToolRun again = zqtest::RunTool(
      {"--catalogue", "x.cat", "--retrieve", "out", "--retrieve", "zero", "catalogue"},
      directory.path());
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_THAT(again.out, HasSubstr(" mass=0 "));
  EXPECT_THAT(again.out, HasSubstr(" anti=0 decays=partial unknown=width\n"));
}

}  // namespace
