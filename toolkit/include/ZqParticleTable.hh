#ifndef ZQ_PARTICLE_TABLE_HH
#define ZQ_PARTICLE_TABLE_HH

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ZqParticleDefinition.hh"
#include "ZqParticleProperties.hh"
#include "ZqString.hh"
#include "ZqToolkitExport.hh"

// The particle catalogue: the single set of particles of the process, keyed by
// name and walked in byte-wise ascending order of the name.
class ZQTOOLKIT_API ZqParticleTable {
 public:
  // The catalogue's one shared walk over its dictionary.
  class ZQTOOLKIT_API Iterator {
   public:
    // Goes back before the first entry.
    void Reset();
    // Moves to the first entry after a reset, else to the next one; false once
    // the walk has passed the last entry.
    bool Next();
    // The current entry's particle; null when no entry is current.
    ZqParticleDefinition* Value() const;

   private:
    friend class ZqParticleTable;
    explicit Iterator(ZqParticleTable& table) : table(table) {}
    ZqParticleTable& table;
    std::size_t position = 0;  // one past the current entry; 0 before the first
    std::uint64_t removalsAtStart = 0;
  };

  static ZqParticleTable* GetParticleTable();

  ZqParticleTable(const ZqParticleTable&) = delete;
  ZqParticleTable& operator=(const ZqParticleTable&) = delete;

  // Adds a particle and its property record. Null, and nothing added, when the
  // name is already taken.
  ZqParticleDefinition* Insert(ZqParticleProperties properties);
  // Removes the particle; false when no particle has that name. Must not be
  // called during a walk of the dictionary.
  bool Remove(const ZqString& name);
  void RemoveAll();

  ZqParticleDefinition* FindParticle(const ZqString& name) const;
  // The particle with that PDG encoding; of several, the one inserted first.
  ZqParticleDefinition* FindParticle(int encoding) const;
  bool Contains(const ZqParticleDefinition* definition) const;
  std::size_t Size() const { return byName.size(); }
  // The particles in the order in which they were inserted, the earliest at
  // index 0, independent of the dictionary's name order; null for an index
  // of Size() or more. An insertion appends; a removal closes the gap. Lets a
  // writer reproduce the order a catalogue was filled in, for example so that
  // FindParticle(int) finds the same particle after a reload.
  ZqParticleDefinition* GetParticleInInsertionOrder(std::size_t index);

  Iterator* GetIterator() { return &iterator; }

  int GetVerboseLevel() const { return verboseLevel; }
  void SetVerboseLevel(int level) { verboseLevel = level; }

  // Grows by one with every removal; resolved decay daughters that predate a
  // removal are looked up again.
  std::uint64_t GetRemovalCount() const { return removalCount; }

 private:
  ZqParticleTable();
  ~ZqParticleTable();

  // The walk in name order, brought up to date when a walk starts after the
  // catalogue changed.
  const std::vector<ZqParticleDefinition*>& NameOrder();
  // Closes the gaps that removals left in the insertion order.
  void CloseInsertionGaps();

  // Look-ups by name are hashed; the walk goes over a flat array in name
  // order, so that a walk over a large catalogue reads memory it can predict
  // instead of chasing tree nodes.
  std::unordered_map<ZqString, ZqParticleDefinition> byName;
  std::unordered_map<int, std::vector<ZqParticleDefinition*>> byEncoding;
  std::vector<ZqParticleDefinition*> nameOrder;
  bool nameOrderStale = false;
  // A removal leaves null in its slot, so that removing is cheap; the gaps
  // are closed when the order is next read.
  std::vector<ZqParticleDefinition*> insertionOrder;
  std::size_t insertionGaps = 0;
  Iterator iterator{*this};
  int verboseLevel = 1;
  std::uint64_t removalCount = 0;
};

#endif
