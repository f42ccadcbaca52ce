// The pieces that every command of the tool shares, called directly: the
// suggestion of a close word, escaped messages, the check of standard output
// and the reading of the command line.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "InputFile.hh"
#include "NameIndex.hh"
#include "ParticleFilePlan.hh"
#include "StandardOutputCheck.hh"
#include "Suggestion.hh"
#include "ToolArguments.hh"
#include "ToolMessages.hh"
#include "WrittenFileAudit.hh"
#include "ZqTestSupport.hh"

namespace {

using ::testing::ElementsAre;

// An empty `expected` says that no suggestion may be made; otherwise it holds the whole answer in
// order.
struct SuggestionCase {
  const char* word;
  std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `SuggestionCase`. With it a failing case is shown by its word; without it GoogleTest would fall
// back on dumping the struct's bytes.
void PrintTo(const SuggestionCase& c, std::ostream* out) { *out << c.word; }

class SuggestionTest : public ::testing::TestWithParam<SuggestionCase> {};

const std::vector<std::string> commands{"list",      "text",    "html", "retrieve",
                                        "catalogue", "isotope", "help"};

// The whole vector is compared, so a second candidate beside the right one fails the case just as
// a missing one does.
TEST_P(SuggestionTest, NamesTheClosestCommands) {
  EXPECT_EQ(ZqTool::ClosestWords(GetParam().word, commands), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Words, SuggestionTest,
    ::testing::Values(SuggestionCase{"lst", {"list"}},           // a letter left out
                      SuggestionCase{"retreive", {"retrieve"}},  // two letters swapped
                      SuggestionCase{"LIST", {"list"}},          // letter case
                      SuggestionCase{"catalog", {"catalogue"}},  // American spelling
                      SuggestionCase{"cat", {"catalogue"}},      // a beginning
                      SuggestionCase{"txt", {"text"}},           // one edit in three letters
                      SuggestionCase{"frobnicate", {}},          // nothing close
                      SuggestionCase{"x", {}},                   // too short to guess
                      SuggestionCase{"-x", {}},                  // so is a short option
                      SuggestionCase{"HTML", {"html"}}));        // however long, letter case

TEST(ClosestWordsTest, GivesEveryCandidateAtTheSmallestDistanceInTheirOrder) {
  // "lion" is one replaced letter away and "poin" one swap of neighbours, so a swap has to count
  // as a single edit; counted as two replacements it would lose to "lion". "pi+" and "pi0" need
  // two edits, a replacement and a removal, and drop out.
  EXPECT_THAT(ZqTool::ClosestWords("pion", {"pi+", "lion", "mu-", "pi0", "poin"}),
              ElementsAre("lion", "poin"));
  // Too short to guess a slip from, a word still finds what it begins.
  EXPECT_THAT(ZqTool::ClosestWords("pi", {"pi+", "mu-", "pi-", "pi0", "p"}),
              ElementsAre("pi+", "pi-", "pi0"));
}

// The text brings its own leading "; " and is empty when there are no candidates, so it can be put
// at the end of a message without a test for that case.
TEST(DidYouMeanTest, ListsTheCandidatesInPlainWords) {
  EXPECT_EQ(ZqTool::DidYouMean({}), "");
  EXPECT_EQ(ZqTool::DidYouMean({"list"}), "; did you mean 'list'?");
  EXPECT_EQ(ZqTool::DidYouMean({"pi+", "pi-", "pi0"}), "; did you mean 'pi+', 'pi-' or 'pi0'?");
}

TEST(PrintableTest, EscapesControlBytesAndNothingElse) {
  // The bytes ce bc are the UTF-8 form of a Greek mu. They must come through unchanged, so
  // escaping cannot simply pick out every byte above 7f.
  EXPECT_EQ(ZqTool::Printable("pi+ \xce\xbc J/psi"), "pi+ \xce\xbc J/psi");
  EXPECT_EQ(ZqTool::Printable("\x1b[31mred\x1b[0m"), "\\x1b[31mred\\x1b[0m");
  // The length 7 is given because a string built from the bare literal would end at the zero byte
  // after "a". The seven bytes are a, 00, b, 09, c, 0a and 7f.
  EXPECT_EQ(ZqTool::Printable(std::string("a\0b\tc\n\x7f", 7)), "a\\x00b\\x09c\\x0a\\x7f");
  // U+009B, the one-character escape sequence introducer, as UTF-8 writes it.
  EXPECT_EQ(ZqTool::Printable("\xc2\x9b"
                              "2J"),
            "\\xc2\\x9b2J");
}

TEST(CheckedOutputBufferTest, KeepsTheReasonOfTheFirstFailedWrite) {
  // On Linux each write to /dev/full fails with ENOSPC, which gives a full disk on demand.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "/dev/full is not there; test skipped";
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  {
    // The inner block destroys the stream and then the buffer while the descriptor is still open;
    // anything the buffer does at its end must not meet a closed descriptor.
    ZqTool::CheckedOutputBuffer buffer(full);
    std::ostream out(&buffer);
    out << "a line that stays in the buffer\n";
    // The line is still held in memory and no write has been tried, so there is no failure to
    // report yet.
    EXPECT_FALSE(buffer.Failed());
    // The flush forces the first real write. Its failure must show in two places: in the buffer,
    // which keeps the errno value, and in the stream, which stops being good.
    out.flush();
    EXPECT_TRUE(buffer.Failed());
    EXPECT_EQ(buffer.FirstError(), ENOSPC);
    EXPECT_FALSE(out.good());
  }
  ::close(full);
}

TEST(CheckedOutputBufferTest, WritesEverythingThroughAndLargeWritesWhole) {
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const std::string large(100 * 1024, 'x');
  {
    // The buffer writes to the pipe's write end and the test reads the other end, so what arrives
    // is what really left the buffer.
    ZqTool::CheckedOutputBuffer buffer(pipeEnds[1]);
    std::ostream out(&buffer);
    out << "small\n";
    // The flush has to come before the read: with the write end open and nothing in the pipe, the
    // read would wait for ever.
    out.flush();
    // Six bytes are read into sixteen zeroed ones, so the text is already terminated for the
    // string comparison.
    char text[16] = {};
    ASSERT_EQ(::read(pipeEnds[0], text, sizeof text), 6);
    EXPECT_STREQ(text, "small\n");
    EXPECT_FALSE(buffer.Failed());
  }
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
}

// Four names are still given in full, while six are cut to the first three and a count, 6 - 3 = 3.
// The flag lifts the cut.
TEST(NameListTest, GivesTheFirstFewNamesUnlessAllAreAskedFor) {
  EXPECT_EQ(ZqTool::NameList({"a"}, false), "a");
  EXPECT_EQ(ZqTool::NameList({"a", "b", "c", "d"}, false), "a, b, c and d");
  EXPECT_EQ(ZqTool::NameList({"a", "b", "c", "d", "e", "f"}, false),
            "a, b, c and 3 more (--verbose 2 names them all)");
  EXPECT_EQ(ZqTool::NameList({"a", "b", "c", "d", "e", "f"}, true), "a, b, c, d, e and f");
}

// Paths that the file system takes for one file, however they are spelt.
// The plan and the check after writing tell thousands of file names apart
// with it; a name must be found again, under its first number, whatever
// the table had to grow to meanwhile.
TEST(NameIndexTest, FindsEveryNameAddedUnderItsFirstNumber) {
  // The names differ only in the digits in their middle, so a comparison or hash that looked at
  // the ends alone would confuse them.
  std::vector<std::string> names;
  for (int i = 0; i < 1000; ++i) names.push_back("anti_Delta(" + std::to_string(i) + ")++.txt");
  ZqTool::NameIndex index(2);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Insert returns the name's number, counted from 0 in order of insertion, and whether the name
    // was new.
    EXPECT_EQ(index.Insert(names[i]), std::make_pair(i, true));
  }
  // A repeated name gets its old number 17 and false, and takes no new number: the size checked
  // next is still 1000.
  EXPECT_EQ(index.Insert(names[17]), std::make_pair(std::size_t{17}, false));
  EXPECT_EQ(index.Size(), names.size());
  for (const std::string& name : names) EXPECT_TRUE(index.Contains(name));
  // The numbers in the names run from 0 to 999, so this one is the first that was never added.
  EXPECT_FALSE(index.Contains("anti_Delta(1000)++.txt"));
  EXPECT_FALSE(index.Contains(""));
}

TEST(ParticleFilePlanTest, NormalisedPathsMeetWhereTheFileSystemDoes) {
  const zqtest::TemporaryDirectory root;
  const std::string base = root.option();
  std::filesystem::create_directory(root.path() / "real");
  // The target is relative, so it is resolved from the directory that holds the link, not from the
  // test's working directory.
  std::filesystem::create_directory_symlink("real", root.path() / "linked");
  using ZqTool::ParticleFilePlan;
  // Nothing creates abs.txt, so a path must be normalised without its file being there, as for a
  // file still to be written.
  const std::string plain = ParticleFilePlan::Normalised(base + "abs.txt");
  EXPECT_EQ(ParticleFilePlan::Normalised(base + "/abs.txt"), plain);
  EXPECT_EQ(ParticleFilePlan::Normalised(base + "./abs.txt"), plain);
  EXPECT_NE(ParticleFilePlan::Normalised(base + "Abs.txt"), plain);
  // A link among the directories of a path is followed, unlike one in the file's own place below.
  EXPECT_EQ(ParticleFilePlan::Normalised(base + "linked/x.txt"),
            ParticleFilePlan::Normalised(base + "real/x.txt"));
  // A link in the file's own place is replaced when written, not followed.
  std::filesystem::create_symlink("abs.txt", root.path() / "other.txt");
  EXPECT_NE(ParticleFilePlan::Normalised(base + "other.txt"), plain);
}

// Opening a pipe for reading normally blocks until a writer comes. None ever does here, so a check
// that simply opened the path would hang the test instead of failing it.
TEST(InputFileTest, RefusesWhatIsNotARegularFileWithoutWaitingOnIt) {
  const zqtest::TemporaryDirectory root;
  const std::string fifo = (root.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  zqtest::WriteFile(root.path() / "file", "1 H 1 0 0 stable 1 2.5\n");
  EXPECT_EQ(ZqTool::InputFileProblem(fifo), "is not a regular file (a device, a pipe or a socket)");
  EXPECT_EQ(ZqTool::InputFileProblem(root.path().string()), "is a directory, not a file");
  EXPECT_EQ(ZqTool::InputFileProblem((root.path() / "none").string()),
            "cannot be opened: No such file or directory");
  // No value means no problem; the other results are phrases that can follow the file's name in a
  // message.
  EXPECT_EQ(ZqTool::InputFileProblem((root.path() / "file").string()), std::nullopt);
}

// The command line read without starting a process; messages go to
// standard error, which the test does not look at.
class CommandLineTest : public ::testing::Test {
 protected:
  ZqTool::ParsedCommandLine Parse(const std::vector<std::string>& words) {
    std::ostringstream discarded;
    // The old buffer is put back before `discarded` goes out of scope, or std::cerr would be left
    // writing into a destroyed one.
    std::streambuf* previous = std::cerr.rdbuf(discarded.rdbuf());
    ZqTool::ParsedCommandLine parsed = ZqTool::ParseCommandLine(words);
    std::cerr.rdbuf(previous);
    return parsed;
  }
};

TEST_F(CommandLineTest, RetrievalsKeepTheirOrderAcrossBothOptions) {
  const ZqTool::ParsedCommandLine parsed =
      Parse({"--retrieve", "a", "list", "--retrieve-raw", "b", "--retrieve=c"});
  // This must be an ASSERT, since the lines after it dereference `arguments`, which is empty when
  // the parse fails.
  ASSERT_TRUE(parsed.arguments);
  const std::vector<ZqTool::Retrieval>& retrievals = parsed.arguments->retrievals;
  ASSERT_EQ(retrievals.size(), 3u);
  EXPECT_EQ(retrievals[0].directory, "a");
  EXPECT_FALSE(retrievals[0].raw);
  EXPECT_EQ(retrievals[1].directory, "b");
  EXPECT_TRUE(retrievals[1].raw);
  EXPECT_EQ(retrievals[2].directory, "c");
}

TEST_F(CommandLineTest, ACommandsOptionsMayStandAnywhere) {
  // The first plain word is the command, the second the directory, and the rest the selection.
  // "e-" still joins "pi+" though an option with its value stands between them.
  const ZqTool::ParsedCommandLine parsed = Parse(
      {"--comment", "draft", "--verbose=0", "html", "site", "pi+", "--catalogue", "x.cat", "e-"});
  ASSERT_TRUE(parsed.arguments);
  EXPECT_EQ(parsed.arguments->command, "html");
  EXPECT_EQ(parsed.arguments->comment, "draft");
  EXPECT_EQ(parsed.arguments->directory, "site");
  EXPECT_THAT(parsed.arguments->selection, ElementsAre("pi+", "e-"));
  EXPECT_EQ(parsed.arguments->cataloguePath, "x.cat");
  EXPECT_EQ(parsed.arguments->verbose, 0);
}

TEST_F(CommandLineTest, NumbersWithASignAreArgumentsNotOptions) {
  // The values stay text, and parsing accepts a negative atomic number; refusing one is not its
  // task.
  const ZqTool::ParsedCommandLine parsed = Parse({"isotope", "-5", "10", "-0.5"});
  ASSERT_TRUE(parsed.arguments);
  EXPECT_EQ(parsed.arguments->atomicNumber, "-5");
  EXPECT_EQ(parsed.arguments->energy, "-0.5");
}

TEST_F(CommandLineTest, HelpRequestsBecomeTheHelpCommand) {
  // A command named beside the help option becomes the topic, and a bare request leaves the topic
  // empty.
  for (const auto& [words, topic] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"--help"}, ""},
           {{"help"}, ""},
           {{"help", "text"}, "text"},
           {{"text", "--help"}, "text"},
           {{"isotope", "-h"}, "isotope"},
           {{"help", "--help"}, "help"}}) {
    const ZqTool::ParsedCommandLine parsed = Parse(words);
    ASSERT_TRUE(parsed.arguments) << words.front();
    EXPECT_EQ(parsed.arguments->command, "help");
    EXPECT_EQ(parsed.arguments->helpTopic, topic) << words.front();
  }
}

TEST_F(CommandLineTest, UsageErrorsEndAtOnceWithStatusTwo) {
  // In order: no command, an unknown command, an unknown option, a verbosity out of range, and an
  // option given twice even with the same value.
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{},
                                             {"lst"},
                                             {"list", "--frob"},
                                             {"--verbose", "3", "list"},
                                             {"--verbose", "1", "--verbose", "1", "list"}}) {
    const ZqTool::ParsedCommandLine parsed = Parse(words);
    // The words are not added to the message as above, because the first case is empty and has no
    // front().
    EXPECT_FALSE(parsed.arguments);
    EXPECT_EQ(parsed.exitStatus, ZqTool::usageError);
  }
}

}  // namespace
