/*
 * Gives reporters one text per daughter, testing the looked-up definition for null before using
 * its name.
 */
#include "ZqDaughterName.hh"

#include "ZqParticleDefinition.hh"
#include "ZqVDecayChannel.hh"

const ZqString& ZqDaughterName(ZqVDecayChannel& channel, int index) {
  const ZqParticleDefinition* daughter = channel.GetDaughter(index);
  return daughter ? daughter->GetParticleName() : channel.GetDaughterName(index);
}
