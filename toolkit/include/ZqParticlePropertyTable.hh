#ifndef ZQ_PARTICLE_PROPERTY_TABLE_HH
#define ZQ_PARTICLE_PROPERTY_TABLE_HH

#include <memory>
#include <vector>

#include "ZqParticlePropertyData.hh"
#include "ZqString.hh"
#include "ZqToolkitExport.hh"

class ZqParticleDefinition;

/// The single table of editable particle records, one ZqParticlePropertyData
/// per particle of the catalogue (ZqParticleTable), made when the particle is
/// inserted.
///
/// The table owns the records. A record handle stays valid through Clear()
/// and for as long as its particle is in the catalogue. When the particle is
/// removed, the record is freed as soon as no registered holder's list
/// (AddRecordHolder(), which every reporter uses for its list) holds it: a
/// handle that a caller took for itself is invalid from the particle's
/// removal on, while a reporter's listed handle stays readable until the
/// reporter lets go of it. Memory thus stays bounded in a host that loads and
/// removes catalogues for ever.
class ZQTOOLKIT_API ZqParticlePropertyTable {
 public:
  /// The table of the process, the same before and after Clear(); never null.
  static ZqParticlePropertyTable* GetParticlePropertyTable();

  ZqParticlePropertyTable(const ZqParticlePropertyTable&) = delete;
  ZqParticlePropertyTable& operator=(const ZqParticlePropertyTable&) = delete;

  /// The record of the named particle; null when no particle bears the name.
  ZqParticlePropertyData* GetParticleProperty(const ZqString& name);
  /// The record of a particle of the catalogue; null for a null handle or a
  /// definition that is not the catalogue's.
  ZqParticlePropertyData* GetParticleProperty(const ZqParticleDefinition* definition);

  /// Applies to the particle of the record's name every value of `data` whose
  /// modification flag is set (mass, width, charge, lifetime), and copies
  /// `data` into that particle's own record.
  /// @return false, and nothing changed, when no particle bears the name.
  bool SetParticleProperty(const ZqParticlePropertyData& data);

  /// Brings every record back to its particle's current values and clears the
  /// modification flags. Frees no record of a particle of the catalogue, so
  /// handles taken before stay valid.
  void Clear();

  /// Registers a list of record handles: a removed particle's record lives on
  /// while a registered list holds it. The list must stay registered until it
  /// is destroyed; registering it twice counts once.
  void AddRecordHolder(const std::vector<ZqParticlePropertyData*>* list);
  /// Forgets the list and frees the records of removed particles that only it
  /// held.
  void RemoveRecordHolder(const std::vector<ZqParticlePropertyData*>* list);
  /// Frees every record of a removed particle that no registered list holds;
  /// for a holder whose list has just let go of handles.
  void ReleaseUnheldRecords();

 private:
  friend class ZqParticleTable;
  ZqParticlePropertyTable();
  ~ZqParticlePropertyTable();

  void Adopt(ZqParticleDefinition* definition);
  void Reserve(std::size_t count) { entries.reserve(count); }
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
