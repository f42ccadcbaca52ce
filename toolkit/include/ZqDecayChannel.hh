#ifndef ZQ_DECAY_CHANNEL_HH
#define ZQ_DECAY_CHANNEL_HH

#include "ZqVDecayChannel.hh"

// The ordinary decay channel: daughters are resolved by name in the particle
// catalogue.
class ZQTOOLKIT_API ZqDecayChannel : public ZqVDecayChannel {
 public:
  using ZqVDecayChannel::ZqVDecayChannel;
  ~ZqDecayChannel() override;

  void FillDaughters() override;
  // How often FillDaughters has run; lets a test see when resolution happens.
  int GetFillCount() const { return fillCount; }

 private:
  int fillCount = 0;
};

#endif
