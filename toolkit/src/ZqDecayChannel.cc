/*
 * Resolves a channel's daughters by looking up each name in the particle catalogue, in daughter
 * order; a name not found gives null at its index.
 */
#include "ZqDecayChannel.hh"

#include "ZqParticleTable.hh"

ZqDecayChannel::~ZqDecayChannel() = default;

void ZqDecayChannel::FillDaughters() {
  const ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  std::vector<const ZqParticleDefinition*> definitions;
  definitions.reserve(static_cast<std::size_t>(GetNumberOfDaughters()));
  for (int i = 0; i < GetNumberOfDaughters(); ++i) {
    definitions.push_back(catalogue->FindParticle(GetDaughterName(i)));
  }
  SetDaughters(std::move(definitions));
}
