#ifndef ZQ_DECAY_CHANNEL_HH
#define ZQ_DECAY_CHANNEL_HH

#include "ZqVDecayChannel.hh"

/// The ordinary decay channel: daughters are resolved by name in the particle
/// catalogue (ZqParticleTable::FindParticle()).
class ZQTOOLKIT_API ZqDecayChannel : public ZqVDecayChannel {
 public:
  using ZqVDecayChannel::ZqVDecayChannel;
  ~ZqDecayChannel() override;

  void FillDaughters() override;
};

#endif
