#ifndef ZQ_PARTICLE_PROPERTY_TABLE_HH
#define ZQ_PARTICLE_PROPERTY_TABLE_HH

#include <memory>
#include <vector>

#include "ZqParticlePropertyData.hh"
#include "ZqString.hh"
#include "ZqToolkitExport.hh"

class ZqParticleDefinition;

// The single table of editable particle records, one per particle of the
// catalogue. The table owns the records. A handle it gives out stays valid
// through Clear() and until its particle leaves the catalogue; after that only
// the handles in a registered holder's list stay readable (AddRecordHolder).
class ZQTOOLKIT_API ZqParticlePropertyTable {
 public:
  static ZqParticlePropertyTable* GetParticlePropertyTable();

  ZqParticlePropertyTable(const ZqParticlePropertyTable&) = delete;
  ZqParticlePropertyTable& operator=(const ZqParticlePropertyTable&) = delete;

  // The record of the named particle; null when no particle bears the name.
  ZqParticlePropertyData* GetParticleProperty(const ZqString& name);
  // The record of a particle of the catalogue; null for any other handle.
  ZqParticlePropertyData* GetParticleProperty(const ZqParticleDefinition* definition);

  // Applies every value of the record whose modification flag is set to the
  // particle of the record's name, and keeps the record as the particle's.
  // False when no particle bears the record's name.
  bool SetParticleProperty(const ZqParticlePropertyData& data);

  // Brings every record back to its particle's current values and clears the
  // modification flags. Frees no record of a particle of the catalogue.
  void Clear();

  // A list of records that stays readable after their particles' removal:
  // a removed particle's record lives on while a list registered here holds
  // it, and is freed once none does. The list must stay registered until it
  // is destroyed.
  void AddRecordHolder(const std::vector<ZqParticlePropertyData*>* list);
  // Forgets the list and frees the records that only it held.
  void RemoveRecordHolder(const std::vector<ZqParticlePropertyData*>* list);
  // Frees every record of a removed particle that no registered list holds;
  // for a holder whose list has just let go of records.
  void ReleaseUnheldRecords();

 private:
  friend class ZqParticleTable;
  ZqParticlePropertyTable();
  ~ZqParticlePropertyTable();

  void Adopt(ZqParticleDefinition* definition);
  void Retire(ZqParticleDefinition* definition);

  struct Entry {
    ZqParticleDefinition* definition;
    std::unique_ptr<ZqParticlePropertyData> record;
  };
  // One entry per particle of the catalogue; each definition knows its slot.
  std::vector<Entry> entries;
  // Records of removed particles that a registered list still holds.
  std::vector<std::unique_ptr<ZqParticlePropertyData>> retired;
  std::vector<const std::vector<ZqParticlePropertyData*>*> holders;
};

#endif
