#include "ZqParticlePropertyTable.hh"

#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"

ZqParticlePropertyTable::ZqParticlePropertyTable() = default;

ZqParticlePropertyTable::~ZqParticlePropertyTable() = default;

ZqParticlePropertyTable* ZqParticlePropertyTable::GetParticlePropertyTable() {
  static ZqParticlePropertyTable table;
  return &table;
}

ZqParticlePropertyData* ZqParticlePropertyTable::GetParticleProperty(const ZqString& name) {
  return GetParticleProperty(ZqParticleTable::GetParticleTable()->FindParticle(name));
}

ZqParticlePropertyData* ZqParticlePropertyTable::GetParticleProperty(
    const ZqParticleDefinition* definition) {
  // A definition that is not the catalogue's has no record.
  return definition ? definition->propertyRecord : nullptr;
}

bool ZqParticlePropertyTable::SetParticleProperty(const ZqParticlePropertyData& data) {
  ZqParticleDefinition* definition =
      ZqParticleTable::GetParticleTable()->FindParticle(data.GetParticleName());
  if (!definition) return false;
  if (data.IsMassModified()) definition->SetMass(data.GetMass());
  if (data.IsWidthModified()) definition->SetWidth(data.GetWidth());
  if (data.IsChargeModified()) definition->SetCharge(data.GetCharge());
  if (data.IsLifetimeModified()) definition->SetLifetime(data.GetLifetime());
  ZqParticlePropertyData* own = definition->propertyRecord;
  if (own != &data) *own = data;
  return true;
}

void ZqParticlePropertyTable::Clear() {
  for (Entry& entry : entries) entry.record->Reload(*entry.definition);
  ++clearCount;
  if (clearObserver) clearObserver();
}

void ZqParticlePropertyTable::Adopt(ZqParticleDefinition* definition) {
  entries.push_back({definition, std::make_unique<ZqParticlePropertyData>(*definition)});
  definition->propertyRecord = entries.back().record.get();
  definition->propertySlot = entries.size() - 1;
}

void ZqParticlePropertyTable::Retire(ZqParticleDefinition* definition) {
  if (!definition->propertyRecord) return;
  const std::size_t slot = definition->propertySlot;
  retired.push_back(std::move(entries[slot].record));
  if (slot + 1 != entries.size()) {
    entries[slot] = std::move(entries.back());
    entries[slot].definition->propertySlot = slot;
  }
  entries.pop_back();
  definition->propertyRecord = nullptr;
}
