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
  if (position == 0) removalsAtStart = table.removalCount;
  const std::vector<ZqParticleDefinition*>& order =
      position == 0 ? table.NameOrder() : table.nameOrder;
  const std::size_t entries = order.size();
  if (position <= entries) ++position;
  // Particles lie in memory in the order they were inserted, not in name
  // order; asking for one a few steps ahead lets a walk over a catalogue
  // larger than the caches overlap its memory reads.
  constexpr std::size_t lookAhead = 16;
  if (position + lookAhead <= entries) {
    const char* ahead = reinterpret_cast<const char*>(order[position + lookAhead - 1]);
    __builtin_prefetch(ahead);
    __builtin_prefetch(ahead + 64);
  }
  return position <= entries && removalsAtStart == table.removalCount;
}

ZqParticleDefinition* ZqParticleTable::Iterator::Value() const {
  // A walk that outlives a removal sees no entry rather than a freed one.
  if (position == 0 || position > table.nameOrder.size() ||
      removalsAtStart != table.removalCount) {
    return nullptr;
  }
  return table.nameOrder[position - 1];
}

ZqParticleTable::ZqParticleTable() = default;

ZqParticleTable::~ZqParticleTable() = default;

ZqParticleTable* ZqParticleTable::GetParticleTable() {
  static ZqParticleTable table;
  return &table;
}

const std::vector<ZqParticleDefinition*>& ZqParticleTable::NameOrder() {
  if (nameOrderStale) {
    nameOrder.clear();
    nameOrder.reserve(byName.size());
    for (auto& [name, definition] : byName) nameOrder.push_back(&definition);
    std::sort(nameOrder.begin(), nameOrder.end(),
              [](const ZqParticleDefinition* a, const ZqParticleDefinition* b) {
                return a->GetParticleName() < b->GetParticleName();
              });
    nameOrderStale = false;
  }
  return nameOrder;
}

ZqParticleDefinition* ZqParticleTable::Insert(ZqParticleProperties properties) {
  const ZqString name = properties.name;
  auto [entry, added] = byName.try_emplace(name, std::move(properties));
  if (!added) return nullptr;
  ZqParticleDefinition* definition = &entry->second;
  byEncoding[definition->GetPDGEncoding()].push_back(definition);
  definition->insertionSlot = insertionOrder.size();
  insertionOrder.push_back(definition);
  nameOrderStale = true;
  ZqParticlePropertyTable::GetParticlePropertyTable()->Adopt(definition);
  return definition;
}

bool ZqParticleTable::Remove(const ZqString& name) {
  auto entry = byName.find(name);
  if (entry == byName.end()) return false;
  ZqParticleDefinition* definition = &entry->second;
  auto sameEncoding = byEncoding.find(definition->GetPDGEncoding());
  if (sameEncoding != byEncoding.end()) {
    std::erase(sameEncoding->second, definition);
    if (sameEncoding->second.empty()) byEncoding.erase(sameEncoding);
  }
  insertionOrder[definition->insertionSlot] = nullptr;
  ++insertionGaps;
  ZqParticlePropertyTable* properties = ZqParticlePropertyTable::GetParticlePropertyTable();
  properties->Retire(definition);
  byName.erase(entry);
  nameOrderStale = true;
  ++removalCount;
  properties->ReleaseUnheldRecords();
  return true;
}

void ZqParticleTable::RemoveAll() {
  ZqParticlePropertyTable* properties = ZqParticlePropertyTable::GetParticlePropertyTable();
  for (auto& [name, definition] : byName) properties->Retire(&definition);
  byName.clear();
  byEncoding.clear();
  nameOrder.clear();
  nameOrderStale = false;
  insertionOrder.clear();
  insertionGaps = 0;
  iterator.position = 0;
  ++removalCount;
  properties->ReleaseUnheldRecords();
}

ZqParticleDefinition* ZqParticleTable::FindParticle(const ZqString& name) const {
  auto entry = byName.find(name);
  return entry != byName.end() ? const_cast<ZqParticleDefinition*>(&entry->second) : nullptr;
}

ZqParticleDefinition* ZqParticleTable::FindParticle(int encoding) const {
  auto sameEncoding = byEncoding.find(encoding);
  return sameEncoding != byEncoding.end() ? sameEncoding->second.front() : nullptr;
}

ZqParticleDefinition* ZqParticleTable::GetParticleInInsertionOrder(std::size_t index) {
  if (insertionGaps != 0) CloseInsertionGaps();
  return index < insertionOrder.size() ? insertionOrder[index] : nullptr;
}

void ZqParticleTable::CloseInsertionGaps() {
  std::erase(insertionOrder, nullptr);
  for (std::size_t slot = 0; slot < insertionOrder.size(); ++slot) {
    insertionOrder[slot]->insertionSlot = slot;
  }
  insertionGaps = 0;
}

bool ZqParticleTable::Contains(const ZqParticleDefinition* definition) const {
  return definition && FindParticle(definition->GetParticleName()) == definition;
}
