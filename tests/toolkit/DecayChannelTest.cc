// Daughters of a decay channel are resolved by name on first need.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"
#include "ZqTestSupport.hh"
#include "ZqToolkitTestHooks.hh"

namespace {

using DecayChannelTest = zqtest::CatalogueTest;

TEST_F(DecayChannelTest, ResolvesOnFirstNeedOnly) {
  ZqParticleDefinition* muon = Insert({.name = "mu+", .encoding = -13});
  zqtest::CountingDecayChannel channel("phase_space", 1.0, {"mu+", "nu_mu"});
  EXPECT_EQ(channel.GetFillCount(), 0);

  EXPECT_EQ(channel.GetDaughter(0), muon);
  EXPECT_EQ(channel.GetDaughter(1), nullptr) << "nu_mu is not in the catalogue";
  EXPECT_EQ(channel.GetFillCount(), 1);

  // A particle added afterwards is not seen: the daughters are resolved.
  Insert({.name = "nu_mu", .encoding = 14});
  EXPECT_EQ(channel.GetDaughter(1), nullptr);
  EXPECT_EQ(channel.GetFillCount(), 1);
  EXPECT_EQ(channel.GetDaughterName(1), "nu_mu");
}

TEST_F(DecayChannelTest, ResolvesAgainAfterARemovalSoNoDaughterDangles) {
  Insert({.name = "mu+", .encoding = -13});
  zqtest::CountingDecayChannel channel("phase_space", 1.0, {"mu+"});
  ASSERT_NE(channel.GetDaughter(0), nullptr);
  ZqParticleTable::GetParticleTable()->Remove("mu+");
  EXPECT_EQ(channel.GetDaughter(0), nullptr);
  EXPECT_EQ(channel.GetFillCount(), 2);
}

// Channels share their names through a pool; a host that loads and drops
// catalogues again and again must not keep the names of channels long gone.
TEST_F(DecayChannelTest, NamesAreSharedAndFreedWithTheirLastChannel) {
  const std::size_t wordsBefore = ZqInternalTestHooks::PooledWordCount();
  {
    zqtest::CountingDecayChannel first("pooled kinematics", 0.5, {"a long daughter name", "b1"});
    zqtest::CountingDecayChannel second("pooled kinematics", 0.5, {"a long daughter name", "c1"});
    EXPECT_EQ(&first.GetDaughterName(0), &second.GetDaughterName(0));
    EXPECT_EQ(second.GetDaughterName(1), "c1");
    EXPECT_EQ(ZqInternalTestHooks::PooledWordCount(), wordsBefore + 4);
  }
  EXPECT_EQ(ZqInternalTestHooks::PooledWordCount(), wordsBefore);
}

// Thousands of words, two in three of them let go from the last to the
// first, which is no order of the pool's own: every word still held is still
// found as the one shared copy, and none of those let go is kept.
TEST_F(DecayChannelTest, WordsStaySharedWhileOthersComeAndGo) {
  const std::size_t wordsBefore = ZqInternalTestHooks::PooledWordCount();
  constexpr int wordCount = 3000;
  std::vector<std::unique_ptr<zqtest::CountingDecayChannel>> channels;
  for (int i = 0; i < wordCount; ++i) {
    channels.push_back(std::make_unique<zqtest::CountingDecayChannel>(
        "kinematics of the pool test", 0.5,
        std::vector<ZqString>{"daughter " + std::to_string(i)}));
  }
  for (int i = wordCount - 1; i >= 0; --i) {
    if (i % 3 != 0) channels[static_cast<std::size_t>(i)].reset();
  }
  std::size_t kept = 0;
  for (int i = 0; i < wordCount; ++i) {
    const auto& held = channels[static_cast<std::size_t>(i)];
    if (!held) continue;
    ++kept;
    zqtest::CountingDecayChannel again("kinematics of the pool test", 0.5,
                                       {"daughter " + std::to_string(i)});
    ASSERT_EQ(&again.GetDaughterName(0), &held->GetDaughterName(0)) << i;
  }
  EXPECT_EQ(ZqInternalTestHooks::PooledWordCount(), wordsBefore + kept + 1);
  channels.clear();
  EXPECT_EQ(ZqInternalTestHooks::PooledWordCount(), wordsBefore);
}

struct OutOfRangeCase {
  int verboseLevel;
  int index;
  const char* message;
};

class DaughterIndexTest : public DecayChannelTest,
                          public ::testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(DaughterIndexTest, OutOfRangeGivesNullWithTheMessageAboveLevelZero) {
  const OutOfRangeCase& c = GetParam();
  Insert({.name = "gamma", .encoding = 22});
  zqtest::CountingDecayChannel channel("phase_space", 1.0, {"gamma", "gamma"}, c.verboseLevel);
  zqtest::ZqcoutCapture capture;
  EXPECT_EQ(channel.GetDaughter(c.index), nullptr);
  EXPECT_EQ(capture.str(), c.message);
  EXPECT_EQ(channel.GetFillCount(), 1) << "resolution happens before the range test";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DaughterIndexTest,
    ::testing::Values(OutOfRangeCase{1, 2, "ZqVDecayChannel::GetDaughter  index out of range 2\n"},
                      OutOfRangeCase{2, -1,
                                     "ZqVDecayChannel::GetDaughter  index out of range -1\n"},
                      OutOfRangeCase{0, 2, ""}, OutOfRangeCase{-1, 5, ""}));

TEST_F(DecayChannelTest, ChannelWithoutDaughtersHasNone) {
  zqtest::CountingDecayChannel channel("none", 0.5, {});
  EXPECT_EQ(channel.GetNumberOfDaughters(), 0);
  zqtest::ZqcoutCapture capture;
  EXPECT_EQ(channel.GetDaughter(0), nullptr);
  EXPECT_EQ(capture.str(), "ZqVDecayChannel::GetDaughter  index out of range 0\n");
}

}  // namespace
