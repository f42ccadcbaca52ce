// zqpartutils catalogue -o FILE: the same bytes as on standard output, in a
// file that is replaced whole or left as it was; and a catalogue cut short
// that the tool refuses to load.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ToolRunner.hh"
#include "ZqTestSupport.hh"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class CatalogueOutputTest : public ::testing::Test {
 protected:
  // The tool runs inside the temporary directory, so relative names such as out.cat in the tests
  // refer to files there.
  zqtest::ToolRun Run(const std::vector<std::string>& arguments) {
    return zqtest::RunTool(arguments, root.path());
  }

  zqtest::TemporaryDirectory root;
};

TEST_F(CatalogueOutputTest, WritesTheFileThatStandardOutputWouldCarry) {
  const zqtest::ToolRun printed = Run({"catalogue"});
  ASSERT_EQ(printed.status, 0) << printed.err;
  zqtest::WriteFile(root.path() / "victim", "kept\n");
  // A relative link target is resolved from the directory of the link, so this points to the
  // victim written just above.
  fs::create_symlink("victim", root.path() / "out.cat");

  const zqtest::ToolRun written = Run({"catalogue", "-o", "out.cat"});

  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(written.err, "");
  EXPECT_FALSE(fs::is_symlink(root.path() / "out.cat"));
  EXPECT_EQ(zqtest::ReadFile(root.path() / "out.cat"), printed.out);
  EXPECT_EQ(zqtest::ReadFile(root.path() / "victim"), "kept\n");
  // Loading the written file and printing it again must give the same bytes, so the file is
  // complete as input too.
  EXPECT_EQ(Run({"--catalogue", "out.cat", "catalogue"}).out, printed.out);
}

TEST_F(CatalogueOutputTest, AFileThatCannotBeReplacedIsNamedWithTheReason) {
  fs::create_directory(root.path() / "out.cat");

  const zqtest::ToolRun run = Run({"catalogue", "-o", "out.cat"});

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "zqpartutils: cannot write the catalogue: out.cat: not a regular file\n");
  EXPECT_TRUE(fs::is_empty(root.path() / "out.cat"));
  // The directory out.cat is the one entry expected, so a temporary file left by the failed write
  // would make the count 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(root.path()), fs::directory_iterator()), 1);
}

TEST_F(CatalogueOutputTest, ACatalogueCutShortIsRefused) {
  const std::string whole = Run({"catalogue"}).out;
  // Guards the premise of the test: half of a very short or empty output would not be a meaningful
  // cut.
  ASSERT_GT(whole.size(), 1000u);
  zqtest::WriteFile(root.path() / "cut.cat", whole.substr(0, whole.size() / 2));

  const zqtest::ToolRun run = Run({"--catalogue", "cut.cat", "list"});

  // An input that is refused ends with 2, where the output that could not be written above ends
  // with 1.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_THAT(run.err, StartsWith("zqpartutils: cut.cat: cut short: "));
}

}  // namespace
