// The tool over directories and files that cannot be used: it names every
// file it could not write and exits 1, refuses what it cannot read with exit
// status 2, and leaves everything else as it found it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "ToolRunner.hh"
#include "ZqTestSupport.hh"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

class ToolFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "/dev/full is not there";
    fs::create_directory(out);
  }

  zqtest::ToolRun Run(const std::vector<std::string>& arguments) {
    return zqtest::RunTool(arguments, root.path());
  }

  zqtest::TemporaryDirectory root;
  const fs::path out = root.path() / "out";
  const std::string base = out.string() + "/";
};

// A link at a file's place is replaced by the written file, never written
// through; a directory there, or a link to a device, cannot be replaced by
// a file that is written and is named.
TEST_F(ToolFaultTest, TextReplacesALinkToAFileAndNamesADirectoryAndALinkToADevice) {
  zqtest::WriteFile(root.path() / "elsewhere.txt", "left alone\n");
  fs::create_symlink(root.path() / "elsewhere.txt", out / "pi+.txt");
  fs::create_directory(out / "mu-.txt");
  fs::create_symlink("/dev/full", out / "e+.txt");

  const zqtest::ToolRun result = Run({"text", out.string(), "pi+", "mu-", "e+", "e-"});

  EXPECT_EQ(result.status, 1);
  EXPECT_THAT(result.err, Not(HasSubstr(base + "pi+.txt")));
  EXPECT_THAT(result.err, HasSubstr("zqpartutils: could not write 2 files: not a regular file: " +
                                    base + "mu-.txt and " + base + "e+.txt\n"));
  EXPECT_THAT(result.err, HasSubstr("wrote 2 files to " + base + "\n"));
  EXPECT_EQ(zqtest::DirectoryListing(out, zqtest::Listed::names),
            (std::vector<std::string>{"e+.txt -> /dev/full", "e-.txt", "mu-.txt/", "pi+.txt"}));
  EXPECT_EQ(zqtest::ReadFile(root.path() / "elsewhere.txt"), "left alone\n");
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(ToolFaultTest, HtmlReplacesALinkedIndexAndNamesThePageThatIsADirectory) {
  zqtest::WriteFile(root.path() / "elsewhere.html", "left alone\n");
  fs::create_symlink(root.path() / "elsewhere.html", out / "index.html");
  fs::create_directory(out / "pi+.html");

  const zqtest::ToolRun result = Run({"html", out.string(), "pi+", "e-"});

  EXPECT_EQ(result.status, 1);
  EXPECT_THAT(result.err, Not(HasSubstr(base + "index.html")));
  EXPECT_THAT(result.err, HasSubstr("zqpartutils: could not write " + base + "pi+.html"));
  EXPECT_THAT(result.err, HasSubstr("wrote 2 files to " + base + "\n"));
  EXPECT_EQ(zqtest::DirectoryListing(out, zqtest::Listed::names),
            (std::vector<std::string>{"e-.html", "index.html", "pi+.html/"}));
  EXPECT_EQ(zqtest::ReadFile(root.path() / "elsewhere.html"), "left alone\n");
}

// A directory the tool cannot write into, for each of the two writing
// commands: an error on standard error, exit status 1, nothing changed.
struct UnusableDirectory {
  const char* label;
  const char* command;
  const char* directory;  // below the test's root; "plain" is a regular file
  bool readOnly;
};

void PrintTo(const UnusableDirectory& param, std::ostream* os) { *os << param.label; }

class UnusableDirectoryTest : public ToolFaultTest,
                              public ::testing::WithParamInterface<UnusableDirectory> {};

TEST_P(UnusableDirectoryTest, ExitsOneAndChangesNothing) {
  const UnusableDirectory& param = GetParam();
  if (param.readOnly && ::geteuid() == 0) {
    GTEST_SKIP() << "running as root, who can write into read-only directories";
  }
  zqtest::WriteFile(root.path() / "plain", "left alone\n");
  const fs::path directory = root.path() / param.directory;
  if (param.readOnly) {
    fs::create_directory(directory);
    fs::permissions(directory, fs::perms::owner_read | fs::perms::owner_exec);
  }
  const std::vector<std::string> before = zqtest::DirectoryListing(root.path());

  const zqtest::ToolRun result = Run({param.command, directory.string(), "pi+", "e-"});

  EXPECT_EQ(result.status, 1);
  EXPECT_THAT(result.err, HasSubstr(directory.string()));
  EXPECT_EQ(zqtest::DirectoryListing(root.path()), before);
  EXPECT_EQ(zqtest::ReadFile(root.path() / "plain"), "left alone\n");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UnusableDirectoryTest,
    ::testing::Values(UnusableDirectory{"TextIntoARegularFile", "text", "plain", false},
                      UnusableDirectory{"HtmlIntoARegularFile", "html", "plain", false},
                      UnusableDirectory{"TextBelowARegularFile", "text", "plain/sub", false},
                      UnusableDirectory{"HtmlBelowARegularFile", "html", "plain/sub", false},
                      UnusableDirectory{"TextIntoAReadOnlyDirectory", "text", "locked", true},
                      UnusableDirectory{"HtmlIntoAReadOnlyDirectory", "html", "locked", true}),
    [](const auto& info) { return std::string(info.param.label); });

// Inputs that cannot be read. In the arguments, FILE stands for a regular
// file, DIR for a directory and MISSING for a path that does not exist.
struct UnreadableInput {
  const char* label;
  std::vector<std::string> arguments;
  int status;
};

void PrintTo(const UnreadableInput& param, std::ostream* os) { *os << param.label; }

class UnreadableInputTest : public ToolFaultTest,
                            public ::testing::WithParamInterface<UnreadableInput> {};

TEST_P(UnreadableInputTest, IsRefusedWithItsExitStatus) {
  zqtest::WriteFile(root.path() / "file", "not a directory\n");
  fs::create_directory(root.path() / "dir");
  std::vector<std::string> arguments = GetParam().arguments;
  for (std::string& argument : arguments) {
    if (argument == "FILE") argument = (root.path() / "file").string();
    if (argument == "DIR") argument = (root.path() / "dir").string();
    if (argument == "MISSING") argument = (root.path() / "missing").string();
  }

  const zqtest::ToolRun result = Run(arguments);

  EXPECT_EQ(result.status, GetParam().status) << result.err;
  EXPECT_NE(result.err, "");
  EXPECT_FALSE(fs::exists(root.path() / "missing"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UnreadableInputTest,
    ::testing::Values(
        UnreadableInput{"RetrieveFromAFile", {"retrieve", "FILE"}, 2},
        UnreadableInput{"RetrieveFromAMissingDirectory", {"retrieve", "MISSING"}, 2},
        UnreadableInput{"RetrieveOptionFromAFile", {"--retrieve", "FILE", "list", "pi+"}, 2},
        UnreadableInput{"CatalogueThatIsADirectory", {"--catalogue", "DIR", "list"}, 2},
        UnreadableInput{"MissingCatalogue", {"--catalogue", "MISSING", "list"}, 2},
        UnreadableInput{
            "MomentsFileThatIsADirectory", {"isotope", "1", "1", "0", "--data", "DIR"}, 2},
        UnreadableInput{"MissingMomentsFile", {"isotope", "1", "1", "0", "--data", "MISSING"}, 2}),
    [](const auto& info) { return std::string(info.param.label); });

// Out of descriptors, the tool can open the directory but no particle file in
// it: the edits are not applied, and that must not pass for "nothing changed".
TEST_F(ToolFaultTest, RetrieveOutOfDescriptorsNamesEveryFileAndFails) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer runtime needs descriptors of its own";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the sanitizer runtime needs descriptors of its own";
#endif
#endif
  ASSERT_EQ(Run({"text", out.string(), "pi+", "K+"}).status, 0);

  // Standard input, output and error, and one more for the directory.
  const zqtest::ToolRun result =
      zqtest::RunTool({"retrieve", out.string()}, out.parent_path(), {}, {}, 4);

  EXPECT_EQ(result.status, 1) << result.err;
  for (const char* name : {"pi+.txt", "K+.txt"}) {
    EXPECT_THAT(result.err, HasSubstr((out / name).string())) << name;
  }
}

// Nothing is read from them and nothing waits on them, but the edits the user
// may have meant them to hold were not applied: each is named and the run fails.
TEST_F(ToolFaultTest, RetrievePassesOverParticleFilesThatAreDevicesOrDirectories) {
  fs::create_symlink("/dev/full", out / "pi+.txt");
  fs::create_symlink("/dev/zero", out / "mu-.txt");
  fs::create_directory(out / "e-.txt");
  ASSERT_EQ(::mkfifo((out / "K+.txt").c_str(), 0600), 0);

  const zqtest::ToolRun result = Run({"retrieve", out.string()});

  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_EQ(result.out,
            "0 values changed in 0 particles\n0 unedited values kept their full precision\n");
  for (const char* name : {"pi+.txt", "mu-.txt"}) {
    EXPECT_THAT(result.err, HasSubstr((out / name).string() + " is a symbolic link")) << name;
  }
  for (const char* name : {"e-.txt", "K+.txt"}) {
    EXPECT_THAT(result.err, HasSubstr((out / name).string() + " is not a regular file")) << name;
  }
}

}  // namespace
