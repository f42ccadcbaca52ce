/*
 * Builds a particle definition by moving its properties in, answers quark counts by flavour and
 * takes over the decay table it is given.
 */
#include "ZqParticleDefinition.hh"

#include <utility>

#include "ZqDecayTable.hh"

ZqParticleDefinition::ZqParticleDefinition(ZqParticleProperties properties)
    : properties(std::move(properties)) {}

ZqParticleDefinition::~ZqParticleDefinition() = default;

// Flavours run from 0 to 5; another index, such as 6 or -1, gives 0.
int ZqParticleDefinition::GetQuarkContent(int flavour) const {
  return flavour >= 0 && flavour < 6 ? properties.quarks[static_cast<std::size_t>(flavour)] : 0;
}

int ZqParticleDefinition::GetAntiQuarkContent(int flavour) const {
  return flavour >= 0 && flavour < 6 ? properties.antiQuarks[static_cast<std::size_t>(flavour)] : 0;
}

void ZqParticleDefinition::SetDecayTable(std::unique_ptr<ZqDecayTable> table) {
  decayTable = std::move(table);
}
