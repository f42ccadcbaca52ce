#include "ZqVDecayChannel.hh"

#include <utility>

#include "ZqParticleTable.hh"
#include "Zqcout.hh"

ZqVDecayChannel::ZqVDecayChannel(ZqString kinematicsName, double branchingRatio,
                                 std::vector<ZqString> daughterNames, int verboseLevel)
    : kinematicsName(std::move(kinematicsName)),
      branchingRatio(branchingRatio),
      daughterNames(std::move(daughterNames)),
      verboseLevel(verboseLevel) {}

ZqVDecayChannel::~ZqVDecayChannel() = default;

const ZqString& ZqVDecayChannel::GetDaughterName(int index) const {
  static const ZqString none;
  if (index < 0 || index >= GetNumberOfDaughters()) return none;
  return daughterNames[static_cast<std::size_t>(index)];
}

const ZqParticleDefinition* ZqVDecayChannel::GetDaughter(int index) {
  if (!resolved || resolvedAtRemoval != ZqParticleTable::GetParticleTable()->removalCount) {
    FillDaughters();
  }
  if (index >= 0 && index < GetNumberOfDaughters()) {
    const auto at = static_cast<std::size_t>(index);
    return at < daughters.size() ? daughters[at] : nullptr;
  }
  if (verboseLevel > 0) {
    Zqcout << "ZqVDecayChannel::GetDaughter  index out of range " << index << std::endl;
  }
  return nullptr;
}

void ZqVDecayChannel::SetDaughters(std::vector<const ZqParticleDefinition*> definitions) {
  definitions.resize(daughterNames.size(), nullptr);
  daughters = std::move(definitions);
  resolved = true;
  resolvedAtRemoval = ZqParticleTable::GetParticleTable()->removalCount;
}
