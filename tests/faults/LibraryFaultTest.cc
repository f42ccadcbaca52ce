// The reporters and the retriever meet base directories and particle files
// that cannot be used. They must not crash, must name every file they could
// not write, must stay silent where a file cannot be read, and must touch
// nothing anywhere else.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "ZqDecayTable.hh"
#include "ZqHtmlPPReporter.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleFiles.hh"
#include "ZqParticlePropertyData.hh"
#include "ZqParticleTable.hh"
#include "ZqTestSupport.hh"
#include "ZqTextPPReporter.hh"
#include "ZqTextPPRetriever.hh"
#include "ZqVDecayChannel.hh"

namespace {

namespace fs = std::filesystem;

// Every entry below the directory, with what it is and, for a regular file,
// its content: two listings differ when anything was created, removed or
// rewritten.
std::vector<std::string> Listing(const fs::path& directory) {
  std::vector<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    const std::string name = entry.path().lexically_relative(directory).string();
    if (entry.is_symlink()) {
      entries.push_back(name + " -> " + fs::read_symlink(entry.path()).string());
    } else if (entry.is_directory()) {
      entries.push_back(name + "/");
    } else {
      entries.push_back(name + " = " + zqtest::ReadFile(entry.path()));
    }
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

// The values that a retrieval may change, of every particle.
std::vector<double> CatalogueValues() {
  std::vector<double> values;
  ZqParticleTable::Iterator* walk = ZqParticleTable::GetParticleTable()->GetIterator();
  walk->Reset();
  while (walk->Next()) {
    const ZqParticleDefinition* particle = walk->Value();
    values.insert(values.end(), {particle->GetMass(), particle->GetWidth(), particle->GetCharge(),
                                 particle->GetLifetime()});
    const ZqDecayTable* table = particle->GetDecayTable();
    for (int i = 0; table != nullptr && i < table->GetChannelCount(); ++i) {
      values.push_back(table->GetDecayChannel(i)->GetBR());
    }
  }
  return values;
}

std::set<ZqString> TextFiles(const ZqVParticlePropertyReporter& reporter, const ZqString& base) {
  std::set<ZqString> files;
  for (const ZqParticlePropertyData* record : reporter.GetRecordList()) {
    files.insert(ZqParticleFiles::FilePath(base, record->GetParticleName(), ".txt"));
  }
  return files;
}

// The index page and a page for every particle of non-negative encoding.
std::set<ZqString> HtmlFiles(const ZqVParticlePropertyReporter& reporter, const ZqString& base) {
  std::set<ZqString> files{base + "index.html"};
  for (const ZqParticlePropertyData* record : reporter.GetRecordList()) {
    if (record->GetPDGEncoding() < 0) continue;
    files.insert(ZqParticleFiles::FilePath(base, record->GetParticleName(), ".html"));
  }
  return files;
}

std::set<ZqString> AsSet(const std::vector<ZqString>& paths) { return {paths.begin(), paths.end()}; }

class LibraryFaultTest : public zqtest::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    InsertStandardParticles();
  }

  zqtest::TemporaryDirectory root;
};

enum class Base { missing, regularFile, belowARegularFile, readOnlyDirectory };

struct UnusableBase {
  const char* label;
  Base kind;
};

void PrintTo(const UnusableBase& param, std::ostream* os) { *os << param.label; }

class UnusableBaseTest : public LibraryFaultTest,
                         public ::testing::WithParamInterface<UnusableBase> {
 protected:
  // The base directory of the case, made as the case wants it.
  ZqString Prepare() {
    const fs::path plain = root.path() / "plain";
    zqtest::WriteFile(plain, "left alone\n");
    switch (GetParam().kind) {
      case Base::missing:
        return (root.path() / "missing").string();
      case Base::regularFile:
        return plain.string();
      case Base::belowARegularFile:
        return (plain / "sub").string();
      case Base::readOnlyDirectory:
        fs::create_directory(root.path() / "locked");
        fs::permissions(root.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        return (root.path() / "locked").string();
    }
    return {};
  }
};

TEST_P(UnusableBaseTest, NothingIsWrittenEveryFileIsNamedAndNothingIsRead) {
  if (GetParam().kind == Base::readOnlyDirectory && ::geteuid() == 0) {
    GTEST_SKIP() << "running as root, who can write into read-only directories";
  }
  const ZqString option = Prepare();
  const ZqString base = ZqParticleFiles::BaseDirectory(option);
  const std::vector<std::string> before = Listing(root.path());
  const std::vector<double> values = CatalogueValues();
  zqtest::ZqcoutCapture console;

  ZqTextPPReporter text;
  text.FillList("all");
  text.Print(option);
  EXPECT_EQ(AsSet(text.GetUnwrittenFiles()), TextFiles(text, base));

  ZqHtmlPPReporter html;
  html.FillList("all");
  html.Print(option + " comment");
  EXPECT_EQ(AsSet(html.GetUnwrittenFiles()), HtmlFiles(html, base));

  ZqTextPPRetriever retriever;
  retriever.Retrieve(option);

  EXPECT_EQ(console.str(), "");
  EXPECT_EQ(CatalogueValues(), values);
  EXPECT_EQ(Listing(root.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UnusableBaseTest,
    ::testing::Values(UnusableBase{"Missing", Base::missing},
                      UnusableBase{"RegularFile", Base::regularFile},
                      UnusableBase{"BelowARegularFile", Base::belowARegularFile},
                      UnusableBase{"ReadOnlyDirectory", Base::readOnlyDirectory}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(LibraryFaultTest, AParticleFileThatIsADirectoryIsNamedUnwrittenAndPassedOverOnReading) {
  fs::create_directories(root.path() / "pi+.txt" / "inside");
  fs::create_directories(root.path() / "pi+.html");
  zqtest::ZqcoutCapture console;

  ZqTextPPReporter text;
  text.FillList("all");
  text.Print(root.option());
  EXPECT_EQ(text.GetUnwrittenFiles(), std::vector<ZqString>{root.option() + "pi+.txt"});
  EXPECT_TRUE(fs::is_regular_file(root.path() / "pi-.txt"));

  ZqHtmlPPReporter html;
  html.FillList("all");
  html.Print(root.option());
  EXPECT_EQ(html.GetUnwrittenFiles(), std::vector<ZqString>{root.option() + "pi+.html"});

  const ZqParticleDefinition* piPlus = ZqParticleTable::GetParticleTable()->FindParticle("pi+");
  const double mass = piPlus->GetMass();
  ZqTextPPRetriever retriever;
  retriever.SparseOption(root.option());
  EXPECT_FALSE(retriever.ModifyPropertyTable(piPlus));
  EXPECT_EQ(console.str(), "") << "a directory is no file of another particle";
  EXPECT_EQ(piPlus->GetMass(), mass);
  EXPECT_TRUE(fs::is_directory(root.path() / "pi+.txt" / "inside"));
}

// A device that never ends, such as the full device, reads as an endless run
// of NUL bytes: the retriever must pass it over, not read it until memory
// runs out.
TEST_F(LibraryFaultTest, AParticleFileThatIsADeviceIsPassedOverOnReading) {
  for (const char* device : {"/dev/full", "/dev/zero"}) {
    if (!fs::exists(device)) GTEST_SKIP() << device << " is not there";
  }
  fs::create_symlink("/dev/full", root.path() / "pi+.txt");
  fs::create_symlink("/dev/zero", root.path() / "jpsi.txt");
  const std::vector<double> values = CatalogueValues();
  zqtest::ZqcoutCapture console;

  ZqTextPPRetriever retriever;
  retriever.Retrieve(root.option());

  EXPECT_EQ(console.str(), "");
  EXPECT_EQ(CatalogueValues(), values);
}

}  // namespace
