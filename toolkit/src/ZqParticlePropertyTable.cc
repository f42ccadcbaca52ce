#include "ZqParticlePropertyTable.hh"

#include <algorithm>
#include <functional>
#include <new>
#include <utility>

#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"
#include "ZqToolkitTestHooks.hh"

namespace {

// The table is a single instance, so what the tests watch of it lives here
// rather than in the class.
std::size_t clearCount = 0;
const std::vector<std::unique_ptr<ZqParticlePropertyData>>* retiredRecords = nullptr;

std::function<void()>& ClearObserver() {
  static std::function<void()> observer;
  return observer;
}

using RetiredRecord = std::unique_ptr<ZqParticlePropertyData>;

bool ByAddress(const RetiredRecord& a, const RetiredRecord& b) {
  return std::less<const ZqParticlePropertyData*>()(a.get(), b.get());
}

bool BeforeAddress(const RetiredRecord& a, const ZqParticlePropertyData* b) {
  return std::less<const ZqParticlePropertyData*>()(a.get(), b);
}

bool AnyListHolds(const std::vector<const std::vector<ZqParticlePropertyData*>*>& holders) {
  return std::any_of(holders.begin(), holders.end(),
                     [](const auto* list) { return !list->empty(); });
}

}  // namespace

ZqParticlePropertyTable::ZqParticlePropertyTable() { retiredRecords = &retired; }

ZqParticlePropertyTable::~ZqParticlePropertyTable() { retiredRecords = nullptr; }

ZqParticlePropertyTable* ZqParticlePropertyTable::GetParticlePropertyTable() {
  static ZqParticlePropertyTable table;
  return &table;
}

// What every particle file that is read back passes through is marked hot:
// the compiler keeps it together, so that after the system calls between
// two files fewer lines and pages of code come back into the caches.

[[gnu::hot]] ZqParticlePropertyData* ZqParticlePropertyTable::GetParticleProperty(
    const ZqString& name) {
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  // A walk over the catalogue asks for the record of the particle it is at:
  // that particle is at hand, and no look-up of its name is needed.
  if (const ZqParticleDefinition* current = catalogue->GetIterator()->Value();
      current && current->GetParticleName() == name) {
    return current->propertyRecord;
  }
  return GetParticleProperty(catalogue->FindParticle(name));
}

ZqParticlePropertyData* ZqParticlePropertyTable::GetParticleProperty(
    const ZqParticleDefinition* definition) {
  // A definition that is not the catalogue's has no record.
  return definition ? definition->propertyRecord : nullptr;
}

[[gnu::hot]] bool ZqParticlePropertyTable::SetParticleProperty(const ZqParticlePropertyData& data) {
  // A record of this table knows its particle, which is the particle of the
  // record's name unless the record has been renamed since.
  ZqParticleDefinition* definition = data.owner.particle;
  if (!definition || definition->GetParticleName() != data.GetParticleName()) {
    definition = ZqParticleTable::GetParticleTable()->FindParticle(data.GetParticleName());
  }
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
  // Every reporter and retriever clears the table as it ends; a holder that
  // changed its list without saying so is caught up with here.
  ReleaseUnheldRecords();
  ++clearCount;
  if (ClearObserver()) ClearObserver()();
}

void ZqParticlePropertyTable::AddRecordHolder(const std::vector<ZqParticlePropertyData*>* list) {
  if (list && std::find(holders.begin(), holders.end(), list) == holders.end()) {
    holders.push_back(list);
  }
}

void ZqParticlePropertyTable::RemoveRecordHolder(
    const std::vector<ZqParticlePropertyData*>* list) {
  std::erase(holders, list);
  ReleaseUnheldRecords();
}

void ZqParticlePropertyTable::ReleaseUnheldRecords() {
  if (retired.empty()) return;
  const bool anyHeld = AnyListHolds(holders);
  if (!anyHeld) {
    retired.clear();
    return;
  }
  // Sorted by address, so that each listed handle is looked up by bisection:
  // a sweep costs one pass over the lists, however many records are retired.
  std::sort(retired.begin(), retired.end(), ByAddress);
  try {
    std::vector<bool> held(retired.size(), false);
    for (const auto* list : holders) {
      for (const ZqParticlePropertyData* record : *list) {
        const auto found = std::lower_bound(retired.begin(), retired.end(), record, BeforeAddress);
        if (found != retired.end() && found->get() == record) {
          held[static_cast<std::size_t>(found - retired.begin())] = true;
        }
      }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < retired.size(); ++i) {
      if (!held[i]) continue;
      if (kept != i) retired[kept] = std::move(retired[i]);
      ++kept;
    }
    retired.resize(kept);
  } catch (const std::bad_alloc&) {
    // Kept until a later sweep rather than freed while a list may hold them.
  }
}

void ZqParticlePropertyTable::Adopt(ZqParticleDefinition* definition) {
  entries.push_back({definition, std::make_unique<ZqParticlePropertyData>(*definition)});
  definition->propertyRecord = entries.back().record.get();
  definition->propertyRecord->owner.particle = definition;
  definition->propertySlot = entries.size() - 1;
}

void ZqParticlePropertyTable::Retire(ZqParticleDefinition* definition) {
  if (!definition->propertyRecord) return;
  const std::size_t slot = definition->propertySlot;
  // The particle is about to go; its record, if a list keeps it, belongs to
  // no particle from now on.
  definition->propertyRecord->owner.particle = nullptr;
  std::unique_ptr<ZqParticlePropertyData> record = std::move(entries[slot].record);
  if (slot + 1 != entries.size()) {
    entries[slot] = std::move(entries.back());
    entries[slot].definition->propertySlot = slot;
  }
  entries.pop_back();
  definition->propertyRecord = nullptr;
  // With no list holding anything, as in a host that removes particles
  // between reports, the record goes at once. Otherwise it is set aside until
  // the removal is over; ReleaseUnheldRecords then frees it unless a list
  // holds it.
  const bool anyHeld = AnyListHolds(holders);
  if (!anyHeld) return;
  try {
    retired.push_back(std::move(record));
  } catch (const std::bad_alloc&) {
    // Better lost than freed while a list may still read it.
    static_cast<void>(record.release());
  }
}

namespace ZqInternalTestHooks {

std::size_t ClearCount() { return clearCount; }

void SetClearObserver(std::function<void()> observer) { ClearObserver() = std::move(observer); }

std::size_t RetainedRecordCount() {
  ZqParticlePropertyTable::GetParticlePropertyTable();
  return retiredRecords ? retiredRecords->size() : 0;
}

}  // namespace ZqInternalTestHooks
