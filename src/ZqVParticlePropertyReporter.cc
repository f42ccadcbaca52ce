#include "ZqVParticlePropertyReporter.hh"

#include "ZqParticlePropertyTable.hh"
#include "ZqParticleTable.hh"

// The list is registered with the property table, so that a listed record
// whose particle leaves the catalogue stays readable until the list lets go
// of it; Print then passes it over.
ZqVParticlePropertyReporter::ZqVParticlePropertyReporter()
    : propertyTable(ZqParticlePropertyTable::GetParticlePropertyTable()) {
  propertyTable->AddRecordHolder(&recordList);
}

ZqVParticlePropertyReporter::~ZqVParticlePropertyReporter() {
  recordList.clear();
  propertyTable->RemoveRecordHolder(&recordList);
  propertyTable->Clear();
  std::vector<ZqParticlePropertyData*>().swap(recordList);
}

bool ZqVParticlePropertyReporter::FillList(ZqString option) try {
  if (ZqParticlePropertyData* record = propertyTable->GetParticleProperty(option)) {
    recordList.push_back(record);
    return true;
  }

  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  const bool all = option == "all";
  // The walk hands out each particle's record and the identity of its type
  // beside the particle, so selecting reads neither the particle nor its
  // type's text, and takes no look-up per particle.
  const ZqString* type = all ? nullptr : catalogue->GetTypeIdentity(option);
  const std::size_t before = recordList.size();
  ZqParticleTable::Iterator* walk = catalogue->GetIterator();
  walk->Reset();
  // Each block's selection is gathered without a branch per particle and
  // appended to the list in one piece.
  constexpr std::size_t block = 256;
  ZqParticlePropertyData* selected[block];
  for (auto entries = walk->NextEntries(block); !entries.empty();
       entries = walk->NextEntries(block)) {
    std::size_t count = 0;
    for (const ZqParticleTable::WalkEntry& entry : entries) {
      selected[count] = entry.record;
      // A property table that breaks its promise of one record per particle
      // must not put a null handle into the list.
      count += entry.record != nullptr && (all || (type != nullptr && entry.type == type));
    }
    recordList.insert(recordList.end(), selected, selected + count);
  }
  return recordList.size() != before;
} catch (...) {
  return false;
}

void ZqVParticlePropertyReporter::Clear() {
  recordList.clear();
  propertyTable->ReleaseUnheldRecords();
}
