// What a catalogue of outsize values does to the tool: counts of two
// thousand million, a decay table of a million channels, thousands of
// directories, lines at the catalogue file's bound. The tool answers each
// in memory proportional to its output, says so clearly when memory runs
// out, and never writes a catalogue file that it would refuse to read.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildTool.hh"
#include "ToolRunner.hh"
#include "ZqTestSupport.hh"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

// Room for the tool, a catalogue of a million channels and working space,
// but not for holding a second copy of what it writes.
constexpr rlim_t addressSpace = 250u << 20;

class ToolResourceTest : public ::testing::Test {
 protected:
  zqtest::ToolRun Run(const std::vector<std::string>& arguments) {
    return zqtest::RunTool(arguments, root.path());
  }

  // The tool with at most `bytes` of address space.
  int RunLimited(const std::vector<std::string>& arguments, rlim_t bytes) {
    const zqtest::ChildTool tool(arguments, root.path(), logs.path(), [bytes] {
      const rlimit limit{bytes, bytes};
      ::setrlimit(RLIMIT_AS, &limit);
    });
    return tool.Wait();
  }
  std::string LimitedErrors() const { return zqtest::ReadFile(logs.path() / "stderr"); }
  std::uintmax_t LimitedOutputSize() const { return fs::file_size(logs.path() / "stdout"); }

  // One particle with a million channels, and its one daughter.
  void WriteChannelCatalogue() {
    std::ofstream file(root.path() / "channels.cat");
    file << "particle X encoding=1 type=meson mass=1000\nparticle a encoding=2 type=meson\n";
    for (int i = 0; i < 1000000; ++i) file << "decay X br=0.000001 daughters=a,a\n";
  }

  zqtest::TemporaryDirectory root;
  zqtest::TemporaryDirectory logs;
};

TEST_F(ToolResourceTest, ShowGivesQuarkCountsAsNumbers) {
  zqtest::WriteFile(root.path() / "big.cat",
                    "particle big encoding=99 type=x quarks=2000000000,0,0,0,0,0 "
                    "antiquarks=0,1,0,0,0,0\n");
  const zqtest::ToolRun run = Run({"--catalogue", "big.cat", "show", "big"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("  quark content    2000000000 d, 1 anti-u\n"));
}

// The JSON of a table of a million channels is written as it is made: it
// fits where holding it whole would not.
TEST_F(ToolResourceTest, ExportOfAMillionChannelsIsStreamed) {
  if (sanitized)
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit a limit on address space";
  WriteChannelCatalogue();
  EXPECT_EQ(
      RunLimited({"--catalogue", "channels.cat", "export", "--format", "json", "X"}, addressSpace),
      0)
      << LimitedErrors();
  EXPECT_GT(LimitedOutputSize(), 50u << 20);
}

// A page that memory does not hold is named with the reason; the index and
// every other page are written all the same.
TEST_F(ToolResourceTest, APageTooLargeForMemoryIsNamedWithTheReason) {
  if (sanitized)
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit a limit on address space";
  WriteChannelCatalogue();
  EXPECT_EQ(RunLimited({"--catalogue", "channels.cat", "html", "out", "X", "a"}, addressSpace), 1);
  EXPECT_EQ(LimitedErrors(),
            "zqpartutils: could not write out/X.html: Cannot allocate memory\n"
            "wrote 2 files to out/\n");
}

// Files in thousands of directories cost memory in proportion to their
// number, not to its square.
TEST_F(ToolResourceTest, FilesInThousandsOfDirectoriesArePlannedInProportionalMemory) {
  if (sanitized)
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit a limit on address space";
  {
    std::ofstream file(root.path() / "directories.cat");
    for (int i = 1; i <= 8000; ++i) {
      file << "particle d" << i << "/p" << i << " encoding=" << 100000 + i << " type=meson\n";
      fs::create_directories(root.path() / "out" / ("d" + std::to_string(i)));
    }
  }
  EXPECT_EQ(RunLimited({"--catalogue", "directories.cat", "text", "out"}, 150u << 20), 0)
      << LimitedErrors();
  EXPECT_EQ(LimitedErrors(), "wrote 8000 files to out/\n");
}

// Every key is written, so a line read in within the bound may come out
// past it; such a catalogue is refused on writing, on standard output and
// to a file alike, and nothing is written.
TEST_F(ToolResourceTest, ALinePastTheBoundIsRefusedOnWriting) {
  const std::string name(65392, 'n');
  zqtest::WriteFile(root.path() / "long.cat", "particle " + name + " encoding=1 type=x\n");
  const std::string expected =
      "zqpartutils: cannot write the catalogue: the particle line of particle '" +
      std::string(80, 'n') +
      "...' would be 65549 bytes long, more than the 65536 that a catalogue file's line may hold\n";

  const zqtest::ToolRun printed = Run({"--catalogue", "long.cat", "catalogue"});
  const zqtest::ToolRun written = Run({"--catalogue", "long.cat", "catalogue", "-o", "out.cat"});

  EXPECT_EQ(printed.status, 1);
  EXPECT_EQ(printed.out, "");
  EXPECT_EQ(printed.err, expected);
  EXPECT_EQ(written.status, 1);
  EXPECT_EQ(written.err, expected);
  EXPECT_FALSE(fs::exists(root.path() / "out.cat"));
}

}  // namespace
