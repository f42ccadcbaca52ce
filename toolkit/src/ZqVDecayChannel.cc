/*
 * Holds a decay channel's daughters by name and ties them to particle definitions only when one is
 * asked for. GetDaughter calls FillDaughters on first use and again once the catalogue has removed
 * a particle, while SetDaughters supplies the definitions directly and marks them as current.
 */
#include "ZqVDecayChannel.hh"

#include <utility>

#include "ZqParticleTable.hh"
#include "Zqcout.hh"

ZqVDecayChannel::ZqVDecayChannel(ZqString kinematicsName, double branchingRatio,
                                 std::vector<ZqString> daughterNames, int verboseLevel)
    : kinematicsName(std::move(kinematicsName)),
      branchingRatio(branchingRatio),
      verboseLevel(verboseLevel) {
  daughters.reserve(daughterNames.size());
  for (ZqString& name : daughterNames) daughters.push_back({std::move(name)});
}

ZqVDecayChannel::~ZqVDecayChannel() = default;

const ZqString& ZqVDecayChannel::GetDaughterName(int index) const {
  static const ZqString none;
  if (index < 0 || index >= GetNumberOfDaughters()) return none;
  return daughters[static_cast<std::size_t>(index)].name;
}

const ZqParticleDefinition* ZqVDecayChannel::GetDaughter(int index) {
  // A removal may have freed a definition held here, so pointers resolved at removal count 3 are
  // not used once the count is 4.
  if (!resolved || resolvedAtRemoval != ZqParticleTable::GetParticleTable()->removalCount) {
    FillDaughters();
  }
  if (index >= 0 && index < GetNumberOfDaughters()) {
    return daughters[static_cast<std::size_t>(index)].definition;
  }
  if (verboseLevel > 0) {
    Zqcout << "ZqVDecayChannel::GetDaughter  index out of range " << index << std::endl;
  }
  return nullptr;
}

void ZqVDecayChannel::SetDaughters(std::vector<const ZqParticleDefinition*> definitions) {
  for (std::size_t i = 0; i < daughters.size(); ++i) {
    // Definitions pair with daughters by position: with three daughters and two definitions the
    // third becomes null, and surplus definitions are ignored.
    daughters[i].definition = i < definitions.size() ? definitions[i] : nullptr;
  }
  resolved = true;
  resolvedAtRemoval = ZqParticleTable::GetParticleTable()->removalCount;
}
