#ifndef ZQ_PARTICLE_PROPERTY_TABLE_HH
#define ZQ_PARTICLE_PROPERTY_TABLE_HH

#include <memory>
#include <unordered_map>

#include "ZqParticlePropertyData.hh"
#include "ZqString.hh"
#include "ZqToolkitExport.hh"

class ZqParticleDefinition;

/// The single table of editable particle records, one ZqParticlePropertyData
/// per particle name, given to the particle of that name when it enters the
/// catalogue (ZqParticleTable).
///
/// The table owns the records and frees them only in
/// ZqParticleTable::RemoveAll(). A record handle stays valid through Clear()
/// and through the removal of its particle: the record is kept as it was
/// until a particle of the same name is inserted again, which gets that
/// record back with its own values. So a reporter's list may still read the
/// record of a particle removed since it was filled, and a host that loads
/// and removes the same particles for ever keeps one record per name.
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

  /// Brings the record of every particle of the catalogue back to its
  /// particle's current values and clears the modification flags. Frees no
  /// record, so handles taken before stay valid.
  void Clear();

 private:
  friend class ZqParticleTable;
  ZqParticlePropertyTable();
  ~ZqParticlePropertyTable();

  // Gives the particle the record of its name, made now or kept from a
  // particle of that name removed before.
  void Adopt(ZqParticleDefinition& definition);
  // The particle goes; its record stays as it is.
  void Retire(ZqParticleDefinition& definition);
  // Frees every record.
  void Forget();

  std::unordered_map<ZqString, std::unique_ptr<ZqParticlePropertyData>> records;
};

#endif
