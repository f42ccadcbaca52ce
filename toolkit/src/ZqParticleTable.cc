#include "ZqParticleTable.hh"

#include <algorithm>
#include <utility>

#include "ZqDecayTable.hh"
#include "ZqParticlePropertyTable.hh"
#include "ZqToolkitTestHooks.hh"

namespace {

// The catalogue and its walk are single instances, so what the tests watch of
// the walk lives here rather than in the class.
std::size_t walkResets = 0;

}  // namespace

std::size_t ZqInternalTestHooks::WalkResetCount() { return walkResets; }

void ZqParticleTable::Iterator::Reset() {
  ++walkResets;
  position = 0;
}

bool ZqParticleTable::Iterator::Next() {
  // The walk goes over the name order as it stood when it began; a particle
  // inserted meanwhile is met by the next walk.
  if (position == 0) {
    removalsAtStart = table.removalCount;
    table.UpdateNameOrder();
  }
  const std::size_t entries = table.nameOrder.size();
  if (position <= entries) ++position;
  // A removal may have freed particles that the walk's order still names.
  if (removalsAtStart != table.removalCount) return false;
  // The walk's particles lie in memory in their order of insertion, not in
  // name order, and a walk whose steps make system calls (the retriever's)
  // finds none of them in the caches: what a step reads of a particle, a
  // chain of particle and record, decay table, its channels and the channels
  // themselves, is asked for link by link over the steps ahead. Measured on
  // the retriever at 10,000 particles (bench/run), one run right after the
  // other: 1.28 to 1.32 of its floor without this, 1.20 to 1.24 with it.
  const std::vector<WalkStep>& order = table.nameOrder;
  const auto step = [&](std::size_t ahead) -> const WalkStep* {
    return position + ahead <= entries ? &order[position + ahead - 1] : nullptr;
  };
  if (const WalkStep* far = step(8)) {
    __builtin_prefetch(far->definition);
    __builtin_prefetch(far->record);
  }
  if (const WalkStep* near = step(6)) __builtin_prefetch(near->definition->decayTable.get());
  if (const WalkStep* nearer = step(4); nearer && nearer->definition->decayTable) {
    const ZqDecayTable& decays = *nearer->definition->decayTable;
    if (decays.GetChannelCount() > 0) __builtin_prefetch(&decays.channels.front());
  }
  if (const WalkStep* next = step(2); next && next->definition->decayTable) {
    const ZqDecayTable& decays = *next->definition->decayTable;
    for (int i = 0; i < decays.GetChannelCount(); ++i) __builtin_prefetch(decays.GetDecayChannel(i));
  }
  return position <= entries;
}

ZqParticleDefinition* ZqParticleTable::Iterator::Value() const {
  const WalkStep* step = table.CurrentStep();
  return step ? step->definition : nullptr;
}

ZqParticleTable::ZqParticleTable() = default;

ZqParticleTable::~ZqParticleTable() = default;

ZqParticleTable* ZqParticleTable::GetParticleTable() {
  static ZqParticleTable table;
  return &table;
}

void ZqParticleTable::UpdateNameOrder() {
  if (!nameOrderStale) return;
  nameOrder.clear();
  nameOrder.reserve(byName.size());
  for (const auto& [name, particle] : byName) {
    nameOrder.push_back({particle.get(), particle->propertyRecord});
  }
  std::sort(nameOrder.begin(), nameOrder.end(), [](const WalkStep& a, const WalkStep& b) {
    return a.definition->GetParticleName() < b.definition->GetParticleName();
  });
  nameOrderStale = false;
}

const ZqParticleTable::WalkStep* ZqParticleTable::CurrentStep() const {
  const std::size_t position = iterator.position;
  if (position == 0 || position > nameOrder.size() || iterator.removalsAtStart != removalCount) {
    return nullptr;
  }
  return &nameOrder[position - 1];
}

ZqParticleDefinition* ZqParticleTable::Insert(ZqParticleProperties properties) {
  if (byName.contains(properties.name)) return nullptr;
  // Everything that can fail is done before the catalogue changes, and the
  // steps after the first are undone should one of them fail.
  auto owned = std::make_unique<ZqParticleDefinition>(std::move(properties));
  ZqParticleDefinition* definition = owned.get();
  const auto [named, added] =
      byName.try_emplace(std::string_view(definition->GetParticleName()), std::move(owned));
  try {
    byEncoding[definition->GetPDGEncoding()].push_back(definition);
    try {
      ZqParticlePropertyTable::GetParticlePropertyTable()->Adopt(*definition);
    } catch (...) {
      std::vector<ZqParticleDefinition*>& sharing = byEncoding[definition->GetPDGEncoding()];
      sharing.pop_back();
      if (sharing.empty()) byEncoding.erase(definition->GetPDGEncoding());
      throw;
    }
  } catch (...) {
    byName.erase(named);
    throw;
  }
  nameOrderStale = true;
  return definition;
}

bool ZqParticleTable::Remove(const ZqString& name) {
  const auto found = byName.find(name);
  if (found == byName.end()) return false;
  ZqParticleDefinition* definition = found->second.get();
  const auto sharing = byEncoding.find(definition->GetPDGEncoding());
  if (sharing != byEncoding.end()) {
    std::erase(sharing->second, definition);
    if (sharing->second.empty()) byEncoding.erase(sharing);
  }
  ZqParticlePropertyTable::GetParticlePropertyTable()->Retire(*definition);
  byName.erase(found);
  nameOrderStale = true;
  ++removalCount;
  return true;
}

void ZqParticleTable::RemoveAll() {
  byName.clear();
  byEncoding.clear();
  nameOrder.clear();
  nameOrderStale = false;
  iterator.position = 0;
  ++removalCount;
  ZqParticlePropertyTable::GetParticlePropertyTable()->Forget();
}

ZqParticleDefinition* ZqParticleTable::FindParticle(const ZqString& name) const {
  const auto found = byName.find(name);
  return found == byName.end() ? nullptr : found->second.get();
}

ZqParticleDefinition* ZqParticleTable::FindParticle(int encoding) const {
  const auto found = byEncoding.find(encoding);
  return found == byEncoding.end() ? nullptr : found->second.front();
}
