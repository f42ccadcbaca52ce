// What every writer of the tool replaces, and how: only regular files that
// the user may write, keeping their mode; never a pipe, a device or a link
// to one; names as long as the file system takes; and no temporary file
// left behind by an interrupt or by the file-size limit.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ChildTool.hh"
#include "ToolRunner.hh"
#include "ZqTestSupport.hh"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Whether a temporary file of a replacement is left in the directory.
bool HoldsATemporaryFile(const fs::path& directory) {
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    if (entry.path().filename().string().rfind(".zq-", 0) == 0) return true;
  }
  return false;
}

fs::perms PermissionsOf(const fs::path& path) { return fs::status(path).permissions(); }

class ReplacedFileTest : public ::testing::Test {
 protected:
  zqtest::ToolRun Run(const std::vector<std::string>& arguments) {
    return zqtest::RunTool(arguments, root.path());
  }

  zqtest::TemporaryDirectory root;
  zqtest::TemporaryDirectory logs;
};

struct RefusedTarget {
  const char* description;
  // Makes the target below the root and gives the path to hand to -o.
  std::function<std::string(const fs::path& root)> make;
};

void PrintTo(const RefusedTarget& target, std::ostream* out) { *out << target.description; }

class RefusedCatalogueTargetTest : public ReplacedFileTest,
                                   public ::testing::WithParamInterface<RefusedTarget> {};

// What cannot be replaced by a file that is written is left as it is and
// named, with exit status 1: nothing is written through it or in its place.
TEST_P(RefusedCatalogueTargetTest, IsNamedAndLeftAsItWas) {
  const std::string target = GetParam().make(root.path());
  const fs::file_status before = fs::symlink_status(root.path() / target);

  // Standard output is a device here, as it is on a terminal.
  const zqtest::ToolRun run =
      zqtest::RunTool({"catalogue", "-o", target}, root.path(), {}, "/dev/null");

  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.err,
            "zqpartutils: cannot write the catalogue: " + target + ": not a regular file\n");
  EXPECT_EQ(fs::symlink_status(root.path() / target).type(), before.type());
  EXPECT_FALSE(HoldsATemporaryFile(root.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RefusedCatalogueTargetTest,
    ::testing::Values(RefusedTarget{"named pipe",
                                    [](const fs::path& root) {
                                      EXPECT_EQ(::mkfifo((root / "pipe").c_str(), 0644), 0);
                                      return std::string("pipe");
                                    }},
                      RefusedTarget{"link to a device",
                                    [](const fs::path& root) {
                                      fs::create_symlink("/dev/full", root / "device");
                                      return std::string("device");
                                    }},
                      RefusedTarget{"link to a pipe",
                                    [](const fs::path& root) {
                                      EXPECT_EQ(::mkfifo((root / "pipe").c_str(), 0644), 0);
                                      fs::create_symlink("pipe", root / "to-pipe");
                                      return std::string("to-pipe");
                                    }},
                      RefusedTarget{"link to standard output",
                                    [](const fs::path& root) {
                                      fs::create_symlink("/proc/self/fd/1", root / "out.cat");
                                      return std::string("out.cat");
                                    }}),
    zqtest::NamedByDescription());

// The replaced file keeps its mode, for the reporters' files and for the
// catalogue file alike.
TEST_F(ReplacedFileTest, AReplacedFileKeepsItsMode) {
  fs::create_directory(root.path() / "out");
  zqtest::WriteFile(root.path() / "out" / "pi+.txt", "old\n");
  fs::permissions(root.path() / "out" / "pi+.txt", fs::perms::owner_read | fs::perms::owner_write);
  zqtest::WriteFile(root.path() / "mine.cat", "old\n");
  fs::permissions(root.path() / "mine.cat",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  EXPECT_EQ(Run({"text", "out", "pi+"}).status, 0);
  EXPECT_EQ(Run({"catalogue", "-o", "mine.cat"}).status, 0);

  EXPECT_NE(zqtest::ReadFile(root.path() / "out" / "pi+.txt"), "old\n");
  EXPECT_EQ(PermissionsOf(root.path() / "out" / "pi+.txt"),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_NE(zqtest::ReadFile(root.path() / "mine.cat"), "old\n");
  EXPECT_EQ(PermissionsOf(root.path() / "mine.cat"),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A file that the user may not write is not replaced, as opening it for
// writing would fail; root may write it, so the case needs another user.
TEST_F(ReplacedFileTest, AFileTheUserMayNotWriteIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "running as root, who may write any file";
  fs::create_directory(root.path() / "out");
  zqtest::WriteFile(root.path() / "out" / "pi+.txt", "old\n");
  zqtest::WriteFile(root.path() / "mine.cat", "old\n");
  for (const char* file : {"out/pi+.txt", "mine.cat"}) {
    fs::permissions(root.path() / file, fs::perms::owner_read | fs::perms::group_read);
  }

  const zqtest::ToolRun text = Run({"text", "out", "pi+"});
  const zqtest::ToolRun catalogue = Run({"catalogue", "-o", "mine.cat"});

  EXPECT_EQ(text.status, 1);
  EXPECT_THAT(text.err, HasSubstr("could not write out/pi+.txt: Permission denied"));
  EXPECT_EQ(catalogue.status, 1);
  EXPECT_EQ(catalogue.err,
            "zqpartutils: cannot write the catalogue: mine.cat: Permission denied\n");
  EXPECT_EQ(zqtest::ReadFile(root.path() / "out" / "pi+.txt"), "old\n");
  EXPECT_EQ(zqtest::ReadFile(root.path() / "mine.cat"), "old\n");
}

// The temporary name does not grow with the target's: a name of 255 bytes,
// the most that the file system takes, is written.
TEST_F(ReplacedFileTest, TheLongestNameTheFileSystemTakesIsWritten) {
  const std::string name = std::string(251, 'c') + ".cat";
  const zqtest::ToolRun run = Run({"catalogue", "-o", name});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(zqtest::ReadFile(root.path() / name), Run({"catalogue"}).out);
  EXPECT_FALSE(HoldsATemporaryFile(root.path()));
}

// Past the file-size limit the write fails, as on a full disk: the old file
// stays, the tool says why and exits 1 instead of being ended by the signal.
TEST_F(ReplacedFileTest, TheFileSizeLimitFailsTheWriteInsteadOfEndingTheTool) {
  zqtest::WriteFile(root.path() / "mine.cat", "old\n");
  const zqtest::ChildTool tool({"catalogue", "-o", "mine.cat"}, root.path(), logs.path(), [] {
    ::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{16384, 16384};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });

  EXPECT_EQ(tool.Wait(), 1);
  EXPECT_EQ(tool.Errors(), "zqpartutils: cannot write the catalogue: mine.cat: File too large\n");
  EXPECT_EQ(zqtest::ReadFile(root.path() / "mine.cat"), "old\n");
  EXPECT_FALSE(HoldsATemporaryFile(root.path()));
}

// An interrupt, a termination or a hang-up in the middle of writing pages
// ends the tool as the signal would, and removes the file it was writing.
TEST_F(ReplacedFileTest, ASignalThatEndsTheToolLeavesNoTemporaryFile) {
  {
    std::ofstream catalogue(root.path() / "many.cat");
    for (int i = 1; i <= 20000; ++i) {
      catalogue << "particle p" << i << " encoding=" << 100000 + i << " type=meson mass=" << i
                << "\n";
    }
  }
  int attempt = 0;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGINT, SIGTERM, SIGHUP}) {
    const fs::path out = root.path() / ("out" + std::to_string(attempt));
    fs::create_directory(out);
    const zqtest::ChildTool tool({"--catalogue", "many.cat", "html", out.string()}, root.path(),
                                 logs.path());
    // Stopped at a different point of the writing each time.
    std::this_thread::sleep_for(std::chrono::milliseconds(100 + 40 * attempt++));
    tool.Signal(signal);
    EXPECT_EQ(tool.Wait(), 128 + signal);
    EXPECT_FALSE(HoldsATemporaryFile(out)) << "after signal " << signal;
  }
}

}  // namespace
