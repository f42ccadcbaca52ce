// The one reading of a text property file, which the library's retriever and
// the tool's edit retrieval share: where each word stands, what a channel
// line holds, and where reading the channel lines stops.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ZqPropertyFileText.hh"

namespace {

using testing::ElementsAre;
using Word = ZqPropertyFileText::HeaderWord;

constexpr std::string_view written =
    "\n"
    "pi+ 211\n"
    "2 0 -1 0\n"
    "1.3957039e-01 2.5284000e-17 1.0000000e+00\n"
    "2.6033000e-08\n"
    "9.9987703e-01 2 phase_space mu+ nu_mu \n"
    "1.2300000e-04 2 phase_space e+ nu_e \n";

TEST(PropertyFileTextTest, GivesEveryWordWithItsLineAndEveryChannelLineAsWritten) {
  const ZqPropertyFileText file(written, 2);
  // The assertion ends the test when the name is absent, since the next lines dereference the
  // result.
  ASSERT_TRUE(file.Header(Word::name));
  EXPECT_EQ(file.Header(Word::name)->text, "pi+");
  EXPECT_EQ(file.Header(Word::name)->line, 2);
  EXPECT_EQ(file.Integer(Word::encoding), 211);
  EXPECT_EQ(file.Integer(Word::parity), -1);
  EXPECT_EQ(file.Header(Word::cParity)->line, 3);
  EXPECT_EQ(file.Real(Word::mass), 1.3957039e-01);
  EXPECT_EQ(file.Header(Word::lifetime)->line, 5);

  const std::vector<ZqPropertyFileText::ChannelLine>& lines = file.ChannelLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].ratio.line, 6);
  EXPECT_EQ(lines[0].ratioValue, 9.9987703e-01);
  EXPECT_EQ(lines[0].daughterCountValue, 2);
  EXPECT_EQ(lines[0].kinematics, "phase_space");
  EXPECT_THAT(ZqPropertyFileText::DaughterNames(lines[0]), ElementsAre("mu+", "nu_mu"));
  EXPECT_EQ(lines[1].ratio.line, 7);
  EXPECT_THAT(ZqPropertyFileText::DaughterNames(lines[1]), ElementsAre("e+", "nu_e"));
  EXPECT_TRUE(file.EndsWithLineFeed());
  EXPECT_FALSE(file.MoreFollows());
  EXPECT_EQ(file.LastLine(), 7);
}

TEST(PropertyFileTextTest, TellsOfLinesBeyondTheChannelsAndOfAMissingLastLineFeed) {
  // Dropping one character removes just the final line feed, so both channels are still there.
  // Asking for one of them leaves the second as text that follows.
  const std::string cut(written.substr(0, written.size() - 1));
  const ZqPropertyFileText oneChannel(cut, 1);
  EXPECT_EQ(oneChannel.ChannelLines().size(), 1u);
  EXPECT_TRUE(oneChannel.MoreFollows());
  EXPECT_FALSE(oneChannel.EndsWithLineFeed());

  const ZqPropertyFileText noChannel(written, 0);
  EXPECT_TRUE(noChannel.ChannelLines().empty());
  EXPECT_TRUE(noChannel.MoreFollows());
}

struct StopCase {
  const char* description;
  std::string channelLines;
  std::size_t lines;  // entries given, the last one possibly unreadable
  // Not looked at when lines is 0, because there is no last entry to ask.
  bool lastReadable;
  bool moreFollows;
};

class ChannelStopTest : public testing::TestWithParam<StopCase> {};

// Reading channel lines stops where the retriever stops: at the first line
// whose ratio or daughter count is not a number, or where the file ends.
TEST_P(ChannelStopTest, StopsAtTheFirstUnreadableLine) {
  const std::string text = "\nX 1\n0 0 0 0\n1 2 3\n4\n" + GetParam().channelLines;
  // Five channels are more than any case holds, so the reading is ended by the text and not by the
  // count asked for.
  const ZqPropertyFileText file(text, 5);
  ASSERT_EQ(file.ChannelLines().size(), GetParam().lines);
  if (GetParam().lines > 0) {
    EXPECT_EQ(file.ChannelLines().back().Readable(), GetParam().lastReadable);
  }
  EXPECT_EQ(file.MoreFollows(), GetParam().moreFollows);
}

// An unreadable line is itself kept as the last entry: with "half" as the second ratio there are 2
// entries, and the third line is what still follows. Words are taken across line feeds, so a count
// on the line after its ratio belongs to the same channel.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelStopTest,
    testing::Values(StopCase{"none", "", 0, false, false},
                    StopCase{"blank lines between", "\n\n0.5 1 k a\n\n0.5 0 k\n", 2, true, false},
                    StopCase{"ratio not a number", "0.5 1 k a\nhalf 1 k a\n0.5 1 k a\n", 2, false,
                             true},
                    StopCase{"count not a number", "0.5 one k a\n", 1, false, false},
                    StopCase{"file ends after the ratio", "0.5", 1, false, false},
                    StopCase{"count on the next line", "0.5\n1 k a\n0.2 1 k b\n", 2, true, false}),
    [](const testing::TestParamInfo<StopCase>& info) {
      std::string name;
      // Test names may hold letters, digits and underscores but no blanks, so "ratio not a number"
      // becomes "ratio_not_a_number".
      for (const char c : std::string_view(info.param.description)) name += c == ' ' ? '_' : c;
      return name;
    });

TEST(PropertyFileTextTest, AHeaderCutShortGivesNoChannelLines) {
  // Mass 1 and width 2 are read, then the text ends, so charge and lifetime are absent. The three
  // channels asked for are not looked for among the header words.
  const ZqPropertyFileText file("\nX 1\n0 0 0 0\n1 2\n", 3);
  EXPECT_TRUE(file.Header(Word::width));
  EXPECT_FALSE(file.Header(Word::charge));
  EXPECT_FALSE(file.Real(Word::lifetime));
  EXPECT_TRUE(file.ChannelLines().empty());
  EXPECT_EQ(file.LastLine(), 4);
}

}  // namespace
