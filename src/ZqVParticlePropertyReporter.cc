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

bool ZqVParticlePropertyReporter::FillList(ZqString option) {
  if (ZqParticlePropertyData* record = propertyTable->GetParticleProperty(option)) {
    recordList.push_back(record);
    return true;
  }

  const bool all = option == "all";
  bool appended = false;
  ZqParticleTable::Iterator* walk = ZqParticleTable::GetParticleTable()->GetIterator();
  walk->Reset();
  while (walk->Next()) {
    const ZqParticleDefinition* definition = walk->Value();
    ZqParticlePropertyData* record = propertyTable->GetParticleProperty(definition);
    // A property table that breaks its promise of one record per particle
    // must not put a null handle into the list.
    if (!record) continue;
    if (all || option == definition->GetParticleType()) {
      recordList.push_back(record);
      appended = true;
    }
  }
  return appended;
}

void ZqVParticlePropertyReporter::Clear() {
  recordList.clear();
  propertyTable->ReleaseUnheldRecords();
}
