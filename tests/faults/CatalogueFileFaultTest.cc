// The catalogue file when a write goes wrong: a catalogue cut short, by a
// full disk or a killed writer, never loads, and a catalogue written to a
// path replaces the file there whole or leaves it as it was.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ZqCatalogueFile.hh"
#include "ZqParticleTable.hh"
#include "ZqTestSupport.hh"

namespace {

namespace fs = std::filesystem;

class CatalogueFileFaultTest : public zqtest::CatalogueTest {
 protected:
  // Gives the text of the catalogue as it stands at the time of the call. The check is an EXPECT
  // because an ASSERT cannot be used in a function that returns a value.
  static std::string Written() {
    std::ostringstream out;
    EXPECT_TRUE(ZqCatalogueFile::Write(out).written);
    return out.str();
  }

  zqtest::TemporaryDirectory root;
};

TEST_F(CatalogueFileFaultTest, AWrittenCatalogueCutAtAnySizeIsRefused) {
  InsertStandardParticles();
  const std::string written = Written();
  // The table is emptied once the text is taken, so that a size of 0 after a refused load shows
  // that the load inserted nothing.
  ZqParticleTable::GetParticleTable()->RemoveAll();
  // The sizes run from an empty file up to one byte short of the whole, so even the loss of the
  // last byte has to be noticed.
  for (std::size_t size = 0; size < written.size(); ++size) {
    std::istringstream in(written.substr(0, size));
    const ZqCatalogueFile::LoadResult result = ZqCatalogueFile::Load(in, "cut.cat");
    ASSERT_FALSE(result.loaded) << "cut at " << size << " bytes";
    // Searching backwards from position 0 can match only at the start, which makes this a test of
    // the prefix.
    ASSERT_EQ(result.error.rfind("cut.cat: cut short: ", 0), 0u)
        << "cut at " << size << " bytes: " << result.error;
    ASSERT_EQ(ZqParticleTable::GetParticleTable()->Size(), 0u);
  }
  // The uncut text must load, or the refusals above would prove nothing about the cut.
  std::istringstream whole(written);
  EXPECT_TRUE(ZqCatalogueFile::Load(whole, "whole.cat").loaded);
}

// What stands at the target before a write that fails; the write must leave
// the directory exactly so, with no temporary file behind.
struct FailedWrite {
  const char* description;
  // Runs before the directory is first listed, so what it creates counts as part of the state to
  // be kept.
  std::function<void(const fs::path& directory)> prepare;
  const char* target;  // relative to the directory
  // The text expected after the target path and a colon in the error.
  const char* reason;
};

// GoogleTest finds this by argument lookup and shows the description for a failing case instead of
// the raw bytes of the struct.
void PrintTo(const FailedWrite& c, std::ostream* out) { *out << c.description; }

const FailedWrite failedWrites[] = {
    {"target is a directory",
     [](const fs::path& directory) { fs::create_directory(directory / "out.cat"); }, "out.cat",
     "not a regular file"},
    {"directory that does not exist", [](const fs::path&) {}, "none/out.cat",
     "No such file or directory"},
    {"path ending in a slash",
     [](const fs::path& directory) { fs::create_directory(directory / "sub"); }, "sub/",
     "Is a directory"},
};

class FailedWriteTest : public CatalogueFileFaultTest,
                        public ::testing::WithParamInterface<FailedWrite> {};

TEST_P(FailedWriteTest, LeavesTheDirectoryAsItWasAndNamesTheReason) {
  InsertStandardParticles();
  GetParam().prepare(root.path());
  const std::vector<std::string> before = zqtest::DirectoryListing(root.path());
  // The error is compared with this same string, so the path has to be named just as it was
  // passed, with a trailing slash where the case has one.
  const std::string target = (root.path() / GetParam().target).string();

  const ZqCatalogueFile::WriteResult result = ZqCatalogueFile::WriteFile(target);

  EXPECT_FALSE(result.written);
  EXPECT_EQ(result.error, target + ": " + GetParam().reason);
  EXPECT_EQ(zqtest::DirectoryListing(root.path()), before);
}

INSTANTIATE_TEST_SUITE_P(CatalogueFile, FailedWriteTest, ::testing::ValuesIn(failedWrites),
                         zqtest::NamedByDescription());

// A limit on the size of files makes the write fail part-way, as a full disk
// does; the old catalogue must survive it whole.
TEST_F(CatalogueFileFaultTest, AWriteCutPartWayLeavesTheOldFileWhole) {
  const fs::path target = root.path() / "out.cat";
  zqtest::WriteFile(target, "particle old encoding=1 type=t\n");
  const std::vector<std::string> before = zqtest::DirectoryListing(root.path());
  // The catalogue must outgrow the limit set below or the write would succeed: 2000 particles pass
  // 100000 bytes once their lines average more than 50 bytes.
  for (int i = 0; i < 2000; ++i) Insert({.name = "p" + std::to_string(i), .type = "bulk"});

  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write fail with an error that can be reported.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = previous;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again without privileges.
  small.rlim_cur = 100000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const ZqCatalogueFile::WriteResult result = ZqCatalogueFile::WriteFile(target.string());
  ::setrlimit(RLIMIT_FSIZE, &previous);
  // The limit and the handler are both put back before any expectation is checked, so that later
  // output and tests do not run under them.
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(result.written);
  EXPECT_EQ(result.error, target.string() + ": File too large");
  EXPECT_EQ(zqtest::DirectoryListing(root.path()), before);
}

TEST_F(CatalogueFileFaultTest, AWriteReplacesTheFileWholeAndALinkWithoutFollowingIt) {
  InsertStandardParticles();
  const std::string expected = Written();
  const fs::path victim = root.path() / "victim";
  zqtest::WriteFile(victim, "not to be touched\n");
  fs::create_symlink(victim, root.path() / "linked.cat");
  const fs::path plain = root.path() / "plain.cat";
  zqtest::WriteFile(plain, "particle old encoding=1 type=t\n");
  // Owner read and write plus group read are set on purpose, to show at the end that the
  // replacement keeps the mode of the old file.
  fs::permissions(plain, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // The three targets are a link, an existing file and a name not yet in use.
  for (const char* name : {"linked.cat", "plain.cat", "new.cat"}) {
    const ZqCatalogueFile::WriteResult result =
        ZqCatalogueFile::WriteFile((root.path() / name).string());
    EXPECT_TRUE(result.written) << name << ": " << result.error;
    EXPECT_FALSE(fs::is_symlink(root.path() / name)) << name;
    EXPECT_EQ(zqtest::ReadFile(root.path() / name), expected) << name;
  }
  // The link itself was replaced, so the file it pointed to keeps its content.
  EXPECT_EQ(zqtest::ReadFile(victim), "not to be touched\n");
  EXPECT_EQ(fs::status(plain).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The four entries are victim, linked.cat, plain.cat and new.cat.
  EXPECT_EQ(zqtest::DirectoryListing(root.path()).size(), 4u);  // no temporary file left
}

}  // namespace
