/*
 * Gathers the property records that a derived reporter prints. FillList appends pointers obtained
 * from the property table to recordList, without dropping what is there or checking for
 * duplicates. Clear empties only that list, while destruction also clears the table.
 */
#include "ZqVParticlePropertyReporter.hh"

#include "ZqParticleDefinition.hh"
#include "ZqParticlePropertyTable.hh"
#include "ZqParticleTable.hh"

ZqVParticlePropertyReporter::ZqVParticlePropertyReporter()
    : propertyTable(ZqParticlePropertyTable::GetParticlePropertyTable()) {}

ZqVParticlePropertyReporter::~ZqVParticlePropertyReporter() {
  recordList.clear();
  propertyTable->Clear();
  std::vector<ZqParticlePropertyData*>().swap(recordList);
}

bool ZqVParticlePropertyReporter::FillList(ZqString option) try {
  // A record found for the option itself ends the search, so the option is then not tried as a
  // particle type.
  if (ZqParticlePropertyData* record = propertyTable->GetParticleProperty(option)) {
    recordList.push_back(record);
    return true;
  }

  const bool all = option == "all";
  bool appended = false;
  ZqParticleTable::Iterator* walk = ZqParticleTable::GetParticleTable()->GetIterator();
  walk->Reset();
  while (walk->Next()) {
    const ZqParticleDefinition* particle = walk->Value();
    ZqParticlePropertyData* record = propertyTable->GetParticleProperty(particle);
    // A property table that breaks its promise of one record per particle
    // must not put a null handle into the list.
    if (record && (all || particle->GetParticleType() == option)) {
      recordList.push_back(record);
      appended = true;
    }
  }
  return appended;
} catch (...) {
  // Records appended before the exception stay in the list.
  return false;
}

void ZqVParticlePropertyReporter::Clear() { recordList.clear(); }
