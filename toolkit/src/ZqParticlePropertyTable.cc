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
  auto record = records.find(definition);
  return record != records.end() ? record->second.get() : nullptr;
}

bool ZqParticlePropertyTable::SetParticleProperty(const ZqParticlePropertyData& data) {
  ZqParticleDefinition* definition =
      ZqParticleTable::GetParticleTable()->FindParticle(data.GetParticleName());
  if (!definition) return false;
  if (data.IsMassModified()) definition->SetMass(data.GetMass());
  if (data.IsWidthModified()) definition->SetWidth(data.GetWidth());
  if (data.IsChargeModified()) definition->SetCharge(data.GetCharge());
  if (data.IsLifetimeModified()) definition->SetLifetime(data.GetLifetime());
  ZqParticlePropertyData* own = records[definition].get();
  if (own != &data) *own = data;
  return true;
}

void ZqParticlePropertyTable::Clear() {
  for (auto& [definition, record] : records) record->Reload(*definition);
  ++clearCount;
  if (clearObserver) clearObserver();
}

void ZqParticlePropertyTable::Adopt(const ZqParticleDefinition* definition) {
  records[definition] = std::make_unique<ZqParticlePropertyData>(*definition);
}

void ZqParticlePropertyTable::Retire(const ZqParticleDefinition* definition) {
  auto record = records.find(definition);
  if (record == records.end()) return;
  retired.push_back(std::move(record->second));
  records.erase(record);
}
