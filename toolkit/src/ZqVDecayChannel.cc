#include "ZqVDecayChannel.hh"

#include <utility>

#include "ZqNamePool.hh"
#include "ZqParticleTable.hh"
#include "Zqcout.hh"

ZqVDecayChannel::ZqVDecayChannel(ZqString kinematicsName, double branchingRatio,
                                 std::vector<ZqString> daughterNames, int verboseLevel)
    : ZqVDecayChannel(
          NameViews{.kinematicsName = kinematicsName,
                    .daughterNames = std::vector<std::string_view>(daughterNames.begin(),
                                                                   daughterNames.end())},
          branchingRatio, verboseLevel) {}

ZqVDecayChannel::ZqVDecayChannel(const NameViews& names, double branchingRatio, int verboseLevel)
    : kinematicsName(ZqNamePool::Shared().Acquire(names.kinematicsName)),
      branchingRatio(branchingRatio),
      daughters(inDaughters),
      daughterCount(static_cast<int>(names.daughterNames.size())),
      verboseLevel(verboseLevel) {
  if (names.daughterNames.size() > inlineDaughters) {
    moreDaughters = std::make_unique<Daughter[]>(names.daughterNames.size());
    daughters = moreDaughters.get();
  }
  ZqNamePool& pool = ZqNamePool::Shared();
  for (std::size_t i = 0; i < names.daughterNames.size(); ++i) {
    daughters[i] = {pool.Acquire(names.daughterNames[i]), nullptr};
  }
}

ZqVDecayChannel::~ZqVDecayChannel() {
  ZqNamePool& pool = ZqNamePool::Shared();
  for (int i = 0; i < daughterCount; ++i) pool.Release(daughters[static_cast<std::size_t>(i)].name);
  pool.Release(kinematicsName);
}

const ZqString& ZqVDecayChannel::GetDaughterName(int index) const {
  static const ZqString none;
  if (index < 0 || index >= daughterCount) return none;
  return *daughters[static_cast<std::size_t>(index)].name;
}

bool ZqVDecayChannel::AreDaughtersResolved() const {
  return resolved && resolvedAtRemoval == ZqParticleTable::GetParticleTable()->GetRemovalCount();
}

const ZqParticleDefinition* ZqVDecayChannel::GetDaughter(int index) {
  if (!AreDaughtersResolved()) FillDaughters();
  if (index >= 0 && index < daughterCount) return daughters[static_cast<std::size_t>(index)].definition;
  if (verboseLevel > 0) {
    Zqcout << "ZqVDecayChannel::GetDaughter  index out of range " << index << std::endl;
  }
  return nullptr;
}

void ZqVDecayChannel::SetDaughters(std::vector<const ZqParticleDefinition*> definitions) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(daughterCount); ++i) {
    daughters[i].definition = i < definitions.size() ? definitions[i] : nullptr;
  }
  resolved = true;
  resolvedAtRemoval = ZqParticleTable::GetParticleTable()->GetRemovalCount();
}
