#include "ZqParticleTable.hh"

#include <algorithm>
#include <utility>

#include "ZqParticlePropertyTable.hh"

void ZqParticleTable::Iterator::Reset() {
  ++resetCount;
  beforeFirst = true;
  position = dictionary.end();
}

bool ZqParticleTable::Iterator::Next() {
  if (beforeFirst) {
    beforeFirst = false;
    position = dictionary.begin();
  } else if (position != dictionary.end()) {
    ++position;
  }
  return position != dictionary.end();
}

ZqParticleDefinition* ZqParticleTable::Iterator::Value() const {
  return position != dictionary.end() ? position->second.get() : nullptr;
}

ZqParticleTable::ZqParticleTable() = default;

ZqParticleTable::~ZqParticleTable() = default;

ZqParticleTable* ZqParticleTable::GetParticleTable() {
  static ZqParticleTable table;
  return &table;
}

ZqParticleDefinition* ZqParticleTable::Insert(ZqParticleProperties properties) {
  auto [entry, added] = dictionary.try_emplace(properties.name);
  if (!added) return nullptr;
  entry->second = std::make_unique<ZqParticleDefinition>(std::move(properties));
  ZqParticleDefinition* definition = entry->second.get();
  byEncoding[definition->GetPDGEncoding()].push_back(definition);
  ZqParticlePropertyTable::GetParticlePropertyTable()->Adopt(definition);
  return definition;
}

bool ZqParticleTable::Remove(const ZqString& name) {
  auto entry = dictionary.find(name);
  if (entry == dictionary.end()) return false;
  ZqParticleDefinition* definition = entry->second.get();
  auto sameEncoding = byEncoding.find(definition->GetPDGEncoding());
  if (sameEncoding != byEncoding.end()) {
    std::erase(sameEncoding->second, definition);
    if (sameEncoding->second.empty()) byEncoding.erase(sameEncoding);
  }
  ZqParticlePropertyTable::GetParticlePropertyTable()->Retire(definition);
  if (iterator.position == entry) iterator.position = dictionary.end();
  dictionary.erase(entry);
  ++removalCount;
  return true;
}

void ZqParticleTable::RemoveAll() {
  ZqParticlePropertyTable* properties = ZqParticlePropertyTable::GetParticlePropertyTable();
  for (auto& [name, definition] : dictionary) properties->Retire(definition.get());
  dictionary.clear();
  byEncoding.clear();
  iterator.position = dictionary.end();
  ++removalCount;
}

ZqParticleDefinition* ZqParticleTable::FindParticle(const ZqString& name) const {
  auto entry = dictionary.find(name);
  return entry != dictionary.end() ? entry->second.get() : nullptr;
}

ZqParticleDefinition* ZqParticleTable::FindParticle(int encoding) const {
  auto sameEncoding = byEncoding.find(encoding);
  return sameEncoding != byEncoding.end() ? sameEncoding->second.front() : nullptr;
}

bool ZqParticleTable::Contains(const ZqParticleDefinition* definition) const {
  return definition && FindParticle(definition->GetParticleName()) == definition;
}
