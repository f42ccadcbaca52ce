#ifndef ZQ_PARTICLE_PROPERTY_TABLE_HH
#define ZQ_PARTICLE_PROPERTY_TABLE_HH

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "ZqParticlePropertyData.hh"
#include "ZqString.hh"
#include "ZqToolkitExport.hh"

class ZqParticleDefinition;

// The single table of editable particle records, one per particle of the
// catalogue. The table owns the records; a handle it gives out never dangles,
// not even after Clear() or after its particle has left the catalogue.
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
  // modification flags. Frees nothing.
  void Clear();

  // How often Clear has run, and a function called at the end of each Clear;
  // both exist so that tests can watch who clears the table and when.
  std::size_t GetClearCount() const { return clearCount; }
  void SetClearObserver(std::function<void()> observer) { clearObserver = std::move(observer); }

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
  // Records of removed particles: a reporter may still hold them, so they are
  // kept until the process ends.
  std::vector<std::unique_ptr<ZqParticlePropertyData>> retired;
  std::size_t clearCount = 0;
  std::function<void()> clearObserver;
};

#endif
