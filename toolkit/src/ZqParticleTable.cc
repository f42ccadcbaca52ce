#include "ZqParticleTable.hh"

#include <algorithm>
#include <utility>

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
