/*
 * Keeps one editable property record per particle name and carries edits from a record to its
 * definition. Adopt creates or reuses the record when a particle enters the catalogue and points
 * the definition at it; Retire cuts that link but leaves the record, and Forget destroys them all.
 * A lookup tries the current step of the catalogue's walk first, then the catalogue itself.
 * SetParticleProperty writes the values marked as modified into the definition, and Clear works
 * the other way, reloading records from their definitions.
 */
#include "ZqParticlePropertyTable.hh"

#include <functional>
#include <utility>

#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"
#include "ZqToolkitTestHooks.hh"

namespace {

// The table is a single instance, so what the tests watch of it lives here
// rather than in the class.
std::size_t clearCount = 0;
std::size_t recordCount = 0;

std::function<void()>& ClearObserver() {
  static std::function<void()> observer;
  return observer;
}

}  // namespace

ZqParticlePropertyTable::ZqParticlePropertyTable() = default;

ZqParticlePropertyTable::~ZqParticlePropertyTable() = default;

ZqParticlePropertyTable* ZqParticlePropertyTable::GetParticlePropertyTable() {
  static ZqParticlePropertyTable table;
  return &table;
}

ZqParticlePropertyData* ZqParticlePropertyTable::GetParticleProperty(const ZqString& name) {
  const ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  // During a walk the current step already holds the record, which saves the search by name.
  if (const auto* step = catalogue->CurrentStep();
      step && step->definition->GetParticleName() == name) {
    return step->record;
  }
  return GetParticleProperty(catalogue->FindParticle(name));
}

ZqParticlePropertyData* ZqParticlePropertyTable::GetParticleProperty(
    const ZqParticleDefinition* definition) {
  if (!definition) return nullptr;
  if (const auto* step = ZqParticleTable::GetParticleTable()->CurrentStep();
      step && step->definition == definition) {
    return step->record;
  }
  // A definition that is not the catalogue's has no record.
  return definition->propertyRecord;
}

bool ZqParticlePropertyTable::SetParticleProperty(const ZqParticlePropertyData& data) {
  const ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  const auto* step = catalogue->CurrentStep();
  ZqParticleDefinition* definition =
      step && step->definition->GetParticleName() == data.GetParticleName()
          ? step->definition
          : catalogue->FindParticle(data.GetParticleName());
  if (!definition) return false;
  if (data.IsMassModified()) definition->SetMass(data.GetMass());
  if (data.IsWidthModified()) definition->SetWidth(data.GetWidth());
  if (data.IsChargeModified()) definition->SetCharge(data.GetCharge());
  if (data.IsLifetimeModified()) definition->SetLifetime(data.GetLifetime());
  ZqParticlePropertyData* own = definition->propertyRecord;
  // The caller may pass the very record that a lookup returned; then there is nothing to copy.
  if (own != &data) *own = data;
  return true;
}

void ZqParticlePropertyTable::Clear() {
  // A kept record of a removed particle keeps its values until its name
  // comes back.
  const ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  for (auto& [name, record] : records) {
    if (const ZqParticleDefinition* particle = catalogue->FindParticle(name)) {
      // Reload also resets the modified flags, so edits not yet passed to SetParticleProperty are
      // dropped.
      record->Reload(*particle);
    }
  }
  ++clearCount;
  if (ClearObserver()) ClearObserver()();
}

void ZqParticlePropertyTable::Adopt(ZqParticleDefinition& definition) {
  std::unique_ptr<ZqParticlePropertyData>& record = records[definition.GetParticleName()];
  if (!record) {
    try {
      record = std::make_unique<ZqParticlePropertyData>();
    } catch (...) {
      // operator[] has already added an empty entry for the name; it is taken out again so that a
      // failed insertion leaves no entry without a record.
      records.erase(definition.GetParticleName());
      throw;
    }
  }
  record->Reload(definition);
  definition.propertyRecord = record.get();
  recordCount = records.size();
}

void ZqParticlePropertyTable::Retire(ZqParticleDefinition& definition) {
  // The record stays in the table, so a particle of the same name inserted later gets it back,
  // reloaded.
  definition.propertyRecord = nullptr;
}

// Record pointers handed out earlier dangle after this; RemoveAll calls it once the definitions
// are gone.
void ZqParticlePropertyTable::Forget() {
  records.clear();
  recordCount = 0;
}

namespace ZqInternalTestHooks {

std::size_t ClearCount() { return clearCount; }

void SetClearObserver(std::function<void()> observer) { ClearObserver() = std::move(observer); }

std::size_t PropertyRecordCount() { return recordCount; }

}  // namespace ZqInternalTestHooks
