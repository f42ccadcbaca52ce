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
  // Only mu+ goes into the catalogue, so that the same channel holds one name that resolves and
  // one that does not.
  ZqParticleDefinition* muon = Insert({.name = "mu+", .encoding = -13});
  zqtest::CountingDecayChannel channel("phase_space", 1.0, {"mu+", "nu_mu"});
  // Construction stores the names alone, so the count stays 0 until a daughter is asked for.
  EXPECT_EQ(channel.GetFillCount(), 0);

  EXPECT_EQ(channel.GetDaughter(0), muon);
  // A null daughter is a finished result, not a sign of unresolved work: this second call must not
  // fill again, which the count of 1 below confirms.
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
  // This call also performs the first fill. Without it the count at the end would be 1, not 2.
  ASSERT_NE(channel.GetDaughter(0), nullptr);
  // A definition's handle is valid only until its particle is removed, so the pointer the channel
  // resolved must not be handed out again. The next GetDaughter fills a second time and finds no
  // mu+.
  ZqParticleTable::GetParticleTable()->Remove("mu+");
  EXPECT_EQ(channel.GetDaughter(0), nullptr);
  EXPECT_EQ(channel.GetFillCount(), 2);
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
  // The same name twice makes two daughters, so indices 0 and 1 are valid and 2 is the first one
  // past the end.
  zqtest::CountingDecayChannel channel("phase_space", 1.0, {"gamma", "gamma"}, c.verboseLevel);
  zqtest::ZqcoutCapture capture;
  EXPECT_EQ(channel.GetDaughter(c.index), nullptr);
  EXPECT_EQ(capture.str(), c.message);
  EXPECT_EQ(channel.GetFillCount(), 1) << "resolution happens before the range test";
}

// Levels 1 and 2 print the message, 0 and -1 stay silent. The cases cover an index past the end as
// well as a negative one.
INSTANTIATE_TEST_SUITE_P(
    Cases, DaughterIndexTest,
    ::testing::Values(OutOfRangeCase{1, 2, "ZqVDecayChannel::GetDaughter  index out of range 2\n"},
                      OutOfRangeCase{2, -1,
                                     "ZqVDecayChannel::GetDaughter  index out of range -1\n"},
                      OutOfRangeCase{0, 2, ""}, OutOfRangeCase{-1, 5, ""}));

TEST_F(DecayChannelTest, ChannelWithoutDaughtersHasNone) {
  // No verbose level is passed here, yet the message is expected below, so the default level must
  // be above zero.
  zqtest::CountingDecayChannel channel("none", 0.5, {});
  EXPECT_EQ(channel.GetNumberOfDaughters(), 0);
  zqtest::ZqcoutCapture capture;
  EXPECT_EQ(channel.GetDaughter(0), nullptr);
  EXPECT_EQ(capture.str(), "ZqVDecayChannel::GetDaughter  index out of range 0\n");
}

}  // namespace
