// The edit cycle as a person runs it: write text files, edit one, publish
// with the edit applied, keep the result as a catalogue file and use it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ToolRunner.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"
#include "ZqStandardParticleSet.hh"
#include "ZqTestSupport.hh"

namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Replaces line `number` (from 1) of the file.
void ReplaceLine(const fs::path& path, int number, const std::string& text) {
  std::istringstream in(zqtest::ReadFile(path));
  std::string result;
  std::string line;
  for (int current = 1; std::getline(in, line); ++current) {
    result += (current == number ? text : line) + "\n";
  }
  zqtest::WriteFile(path, result);
}

// Replaces word `index` (from 0) of line `number` of the file, as a person
// edits one value and leaves the rest of the line alone.
void ReplaceWord(const fs::path& path, int number, std::size_t index, const std::string& text) {
  std::istringstream in(zqtest::ReadFile(path));
  std::string line;
  for (int current = 1; current <= number && std::getline(in, line); ++current) {
  }
  std::vector<std::string> words;
  std::istringstream split(line);
  for (std::string word; split >> word;) words.push_back(word);
  ASSERT_LT(index, words.size()) << path << " line " << number;
  words[index] = text;
  std::string edited;
  for (const std::string& word : words) edited += (edited.empty() ? "" : " ") + word;
  ReplaceLine(path, number, edited + (line.back() == ' ' ? " " : ""));
}

class EditCycleTest : public ::testing::Test {
 protected:
  zqtest::ToolRun Run(const std::vector<std::string>& arguments) {
    return zqtest::RunTool(arguments, directory.path());
  }

  // Asserts success and hands back standard output.
  std::string Succeed(const std::vector<std::string>& arguments) {
    const zqtest::ToolRun run = Run(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  }

  fs::path Path(const std::string& relative) const { return directory.path() / relative; }

  zqtest::TemporaryDirectory directory;
};

TEST_F(EditCycleTest, AnEditedMassIsPublishedAndKeptInACatalogueFile) {
  const zqtest::ToolRun text = Run({"text", "edits/"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_THAT(text.err, EndsWith(" files to edits/\n"));
  ASSERT_THAT(zqtest::ReadFile(Path("edits/pi+.txt")), HasSubstr("\n1.3957039e-01 "));
  ReplaceWord(Path("edits/pi+.txt"), 4, 0, "1.4000000e-01");

  EXPECT_THAT(Succeed({"retrieve", "edits/"}),
              StartsWith("pi+ mass 139.57039 -> 140\n1 value changed in 1 particle\n"));

  Succeed({"--retrieve", "edits/", "html", "site/"});
  EXPECT_THAT(zqtest::ReadFile(Path("site/pi+.html")), HasSubstr("1.4000000e-01"));

  const std::string mine = Succeed({"--retrieve", "edits/", "catalogue"});
  EXPECT_THAT(mine, HasSubstr("\nparticle pi+ encoding=211 type=meson mass=140 "));
  zqtest::WriteFile(Path("mine.cat"), mine);

  EXPECT_THAT(Succeed({"--catalogue", "mine.cat", "list", "pi+"}), HasSubstr(" mass 140 MeV"));
  EXPECT_EQ(Succeed({"--catalogue", "mine.cat", "catalogue"}), mine);
}

// Every "key=value" of a catalogue file, named by its particle ("pi+ mass")
// or by its parent and channel ("K+ br[1]"), so that two catalogues can be
// compared value by value.
std::map<std::string, std::string> CatalogueValues(const std::string& catalogue) {
  std::map<std::string, std::string> values;
  std::map<std::string, int> channels;
  std::istringstream lines(catalogue);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string keyword, name;
    if (!(words >> keyword >> name) || keyword.front() == '#') continue;
    const std::string owner =
        keyword == "decay" ? name + " channel " + std::to_string(channels[name]++) : name;
    for (std::string word; words >> word;) {
      const auto equals = word.find('=');
      values[owner + " " + word.substr(0, equals)] = word.substr(equals + 1);
    }
  }
  return values;
}

std::set<std::string> Differences(const std::map<std::string, std::string>& before,
                                  const std::map<std::string, std::string>& after) {
  std::set<std::string> differences;
  for (const auto& [key, value] : before) {
    const auto other = after.find(key);
    if (other == after.end() || other->second != value) differences.insert(key);
  }
  for (const auto& [key, value] : after) {
    if (before.count(key) == 0) differences.insert(key);
  }
  return differences;
}

// The word of line `number` in the file, as the reporter wrote it.
std::string WordOf(const fs::path& path, int number, std::size_t index) {
  std::istringstream in(zqtest::ReadFile(path));
  std::string line;
  for (int current = 1; current <= number && std::getline(in, line); ++current) {
  }
  std::istringstream split(line);
  std::string word;
  for (std::size_t i = 0; i <= index && split >> word; ++i) {
  }
  return word;
}

// The built-in set read back unedited changes nothing, although many of its
// values do not survive the files' eight digits; two edits give two lines.
TEST_F(EditCycleTest, OnlyTheEditsOfTheBuiltInSetAreReported) {
  ASSERT_EQ(Run({"text", "d/"}).status, 0);
  EXPECT_THAT(Succeed({"retrieve", "d/"}), StartsWith("0 values changed in 0 particles\n"));

  ReplaceWord(Path("d/pi+.txt"), 4, 0, "0.1396");
  ASSERT_NE(WordOf(Path("d/K+.txt"), 7, 0), "5.0000000e-01");
  ReplaceWord(Path("d/K+.txt"), 7, 0, "5.0000000e-01");
  const std::string report = Succeed({"retrieve", "d/"});
  EXPECT_THAT(report, ::testing::MatchesRegex("K\\+ br\\[1\\] [^ ]+ -> 0\\.5\n"
                                              "pi\\+ mass [^ ]+ -> 139\\.59999999999999\n"
                                              "2 values changed in 2 particles\n"
                                              "[0-9]+ unedited values kept their full precision\n"));
}

TEST_F(EditCycleTest, AFileWithAWrongEncodingFailsTheRetrievalByName) {
  ASSERT_EQ(Run({"text", "d/"}).status, 0);
  ReplaceWord(Path("d/pi0.txt"), 2, 1, "112");

  const zqtest::ToolRun run = Run({"retrieve", "d/"});

  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr("zqpartutils: d/pi0.txt: line 2: holds 'pi0' with encoding 112, "
                                 "expected 'pi0' with encoding 111\n"));
  EXPECT_THAT(run.out, HasSubstr("particle name or encoding mismatch for pi0\n"));
}

// Three values edited in the files, the catalogue written with the edits:
// exactly those three values differ, each as it was typed, and every other
// value keeps its full precision. Applied raw, far more values move.
TEST_F(EditCycleTest, ExactlyTheThreeEditedValuesChangeInTheCatalogue) {
  const std::string original = Succeed({"catalogue"});
  ASSERT_EQ(Run({"text", "d/"}).status, 0);
  ReplaceWord(Path("d/pi+.txt"), 4, 0, "0.1396");
  ReplaceWord(Path("d/neutron.txt"), 5, 0, "878.4");
  ReplaceWord(Path("d/K+.txt"), 7, 0, "0.2");

  const std::map<std::string, std::string> before = CatalogueValues(original);
  const std::map<std::string, std::string> edited =
      CatalogueValues(Succeed({"--retrieve", "d/", "catalogue"}));
  const std::set<std::string> differences = Differences(before, edited);

  const std::string kaonChannel = "K+ channel 1 br";
  EXPECT_EQ(differences, (std::set<std::string>{"pi+ mass", "neutron lifetime", kaonChannel}));
  EXPECT_EQ(edited.at("pi+ mass"), "139.59999999999999");
  EXPECT_EQ(edited.at("neutron lifetime"), "878400000000");
  EXPECT_EQ(edited.at(kaonChannel), "0.20000000000000001");

  const std::map<std::string, std::string> raw =
      CatalogueValues(Succeed({"--retrieve-raw", "d/", "catalogue"}));
  EXPECT_GT(Differences(before, raw).size(), differences.size());
}

// Values chosen to survive the text file's eight digits exactly, so that
// only the edits show in the report.
const char* const exactCatalogue =
    "particle pi+ encoding=211 type=meson mass=125 width=0.5 charge=1 lifetime=2 anti=-211\n"
    "particle mu+ encoding=-13 type=lepton mass=100 charge=1\n"
    "particle nu_mu encoding=14 type=lepton\n"
    "decay pi+ br=0.5 daughters=mu+,nu_mu\n"
    "decay pi+ br=0.5 daughters=mu+,nu_mu\n";

TEST_F(EditCycleTest, RetrieveReportsEveryChangedValueInCatalogueOrder) {
  zqtest::WriteFile(Path("exact.cat"), exactCatalogue);
  ASSERT_EQ(Run({"--catalogue", "exact.cat", "text", "edits"}).status, 0);
  EXPECT_EQ(Succeed({"--catalogue", "exact.cat", "retrieve", "edits"}),
            "0 values changed in 0 particles\n0 unedited values kept their full precision\n");

  ReplaceLine(Path("edits/pi+.txt"), 4, "1.3000000e-01 5.0000000e-04 -1.0000000e+00");
  ReplaceLine(Path("edits/pi+.txt"), 7, "2.5000000e-01 2 phase_space mu+ nu_mu ");
  ReplaceLine(Path("edits/mu+.txt"), 5, "1.0000000e-09");
  EXPECT_EQ(Succeed({"--catalogue", "exact.cat", "retrieve", "edits"}),
            "mu+ lifetime 0 -> 1\n"
            "pi+ mass 125 -> 130\n"
            "pi+ charge 1 -> -1\n"
            "pi+ br[1] 0.5 -> 0.25\n"
            "4 values changed in 2 particles\n"
            "0 unedited values kept their full precision\n");
}

TEST_F(EditCycleTest, ForCatalogueTheLibrarysMessagesGoToStandardError) {
  zqtest::WriteFile(Path("exact.cat"), exactCatalogue);
  const std::string original = Succeed({"--catalogue", "exact.cat", "catalogue"});
  ASSERT_EQ(Run({"--catalogue", "exact.cat", "text", "edits", "pi+"}).status, 0);
  // A file that belongs to another particle is refused by the retriever.
  fs::copy_file(Path("edits/pi+.txt"), Path("edits/mu+.txt"));

  // The refusal is a failure, named by the tool beside the library's message;
  // the command still runs on what could be applied.
  const std::string named =
      "zqpartutils: edits/mu+.txt: line 2: holds 'pi+' with encoding 211, expected 'mu+' with "
      "encoding -13\n";
  const zqtest::ToolRun catalogue =
      Run({"--catalogue", "exact.cat", "--retrieve", "edits", "catalogue"});
  EXPECT_EQ(catalogue.status, 1);
  EXPECT_EQ(catalogue.out, original);
  EXPECT_THAT(catalogue.err, HasSubstr("particle name or encoding mismatch for mu+\n"));
  EXPECT_THAT(catalogue.err, HasSubstr(named));

  const zqtest::ToolRun list =
      Run({"--catalogue", "exact.cat", "--retrieve", "edits", "list", "nu_mu"});
  EXPECT_EQ(list.status, 1);
  EXPECT_THAT(list.out, StartsWith("ZqTextPPRetriever::ModifyPropertyTable:"));
  EXPECT_THAT(list.out, HasSubstr("Particle nu_mu "));
  EXPECT_EQ(list.err, named);
}

// The main job: every page of the published built-in set is linked from the
// index, and every link leads to a page.
TEST_F(EditCycleTest, EveryPublishedPageIsReachableFromTheIndex) {
  const zqtest::ToolRun html = Run({"html", "site"});
  ASSERT_EQ(html.status, 0) << html.err;
  const std::string index = zqtest::ReadFile(Path("site/index.html"));
  std::set<std::string> links;
  const std::regex link("<A HREF=\"([^\"]+)\">");
  for (auto it = std::sregex_iterator(index.begin(), index.end(), link);
       it != std::sregex_iterator(); ++it) {
    links.insert((*it)[1]);
  }
  std::set<std::string> pages;
  for (const fs::directory_entry& entry : fs::directory_iterator(Path("site"))) {
    const std::string name = entry.path().filename().string();
    if (name != "index.html") pages.insert(name);
  }
  EXPECT_EQ(links, pages);
  EXPECT_TRUE(pages.count("jpsi.html") == 1 && pages.count("proton.html") == 1 &&
              pages.count("alpha.html") == 1);
  EXPECT_EQ(pages.count("anti_proton.html"), 0u);
  // The site holds a page for every particle of the set with a non-negative
  // encoding.
  std::set<std::string> expected;
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  catalogue->RemoveAll();
  ZqStandardParticleSet::Insert();
  ZqParticleTable::Iterator* walk = catalogue->GetIterator();
  walk->Reset();
  while (walk->Next()) {
    const ZqParticleDefinition* particle = walk->Value();
    const std::string& name = particle->GetParticleName();
    if (particle->GetPDGEncoding() >= 0)
      expected.insert(name == "J/psi" ? "jpsi.html" : name + ".html");
  }
  catalogue->RemoveAll();
  EXPECT_EQ(pages, expected);
  // The anti-particles are named as getting no page, on one line before the count.
  EXPECT_THAT(html.err, StartsWith("zqpartutils: no page for "));
  EXPECT_THAT(html.err,
              EndsWith("\nwrote " + std::to_string(pages.size() + 1) + " files to site/\n"));
}

}  // namespace
