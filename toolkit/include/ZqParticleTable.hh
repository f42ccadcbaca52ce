#ifndef ZQ_PARTICLE_TABLE_HH
#define ZQ_PARTICLE_TABLE_HH

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ZqParticleDefinition.hh"
#include "ZqParticleProperties.hh"
#include "ZqString.hh"
#include "ZqToolkitExport.hh"

/// The particle catalogue: the single set of particles of the process, keyed
/// by name and walked in byte-wise ascending order of the name.
///
/// The catalogue owns its particles. A ZqParticleDefinition handle stays valid
/// until that particle is removed (Remove(), RemoveAll()); the catalogue
/// itself lives until the process ends. Every particle has one record in
/// ZqParticlePropertyTable, given to it when it is inserted.
class ZQTOOLKIT_API ZqParticleTable {
 public:
  /// The catalogue's one shared walk over its dictionary, in name order:
  /// Reset(), then Next() until it gives false. Since there is one walk for
  /// the whole process, no two walks may overlap.
  class ZQTOOLKIT_API Iterator {
   public:
    /// Goes back before the first entry.
    void Reset();
    /// Moves to the first entry after a reset, else to the next one.
    /// @return false once the walk has passed the last entry, and for the
    ///         rest of a walk during which a particle was removed. A particle
    ///         inserted during a walk is met by the next walk.
    bool Next();
    /// The current entry's particle; null when no entry is current.
    ZqParticleDefinition* Value() const;

   private:
    friend class ZqParticleTable;
    explicit Iterator(ZqParticleTable& table) : table(table) {}
    ZqParticleTable& table;
    std::size_t position = 0;  // one past the current entry; 0 before the first
    std::uint64_t removalsAtStart = 0;
  };

  /// The catalogue of the process; never null.
  static ZqParticleTable* GetParticleTable();

  ZqParticleTable(const ZqParticleTable&) = delete;
  ZqParticleTable& operator=(const ZqParticleTable&) = delete;

  /// Adds a particle, in the toolkit's units (see ZqParticleProperties), and
  /// gives it its property record.
  /// @return the catalogue's own definition; null, and nothing added, when a
  ///         particle of that name is already there.
  ZqParticleDefinition* Insert(ZqParticleProperties properties);
  /// Removes the particle with its decay table; its definition is freed at
  /// once, its property record is kept (see ZqParticlePropertyTable).
  /// @return false when no particle has that name.
  bool Remove(const ZqString& name);
  /// Removes every particle and frees every property record; for a host
  /// that has no reporter or retriever alive.
  void RemoveAll();

  /// The particle of exactly that name (byte for byte); null for none.
  ZqParticleDefinition* FindParticle(const ZqString& name) const;
  /// The particle with that PDG encoding; of several, the one inserted first;
  /// null for none.
  ZqParticleDefinition* FindParticle(int encoding) const;
  /// How many particles the catalogue holds.
  std::size_t Size() const { return byName.size(); }

  /// The one shared walk; never null.
  Iterator* GetIterator() { return &iterator; }

  /// How much the library's classes tell on Zqcout; 1 at the start. The
  /// isotope table reads it (see ZqIsotopeMagneticMomentTable).
  int GetVerboseLevel() const { return verboseLevel; }
  void SetVerboseLevel(int level) { verboseLevel = level; }

 private:
  // Decay channels look their daughters up again after any removal.
  friend class ZqVDecayChannel;

  ZqParticleTable();
  ~ZqParticleTable();

  // The particle the walk is at, with its record, or none: the property
  // table answers for it without a look-up, so that a walk over a large
  // catalogue reads no particle for a selection of all and makes no look-up
  // for the retriever's record of the particle at hand.
  friend class ZqParticlePropertyTable;
  struct WalkStep;
  const WalkStep* CurrentStep() const;

  // The walk's order, brought up to date when a walk starts after the
  // catalogue changed.
  void UpdateNameOrder();

  // Keyed by a view of the particle's own name, which never changes.
  std::unordered_map<std::string_view, std::unique_ptr<ZqParticleDefinition>> byName;
  // The particles of each encoding, in their order of insertion.
  std::unordered_map<int, std::vector<ZqParticleDefinition*>> byEncoding;
  struct WalkStep {
    ZqParticleDefinition* definition;
    ZqParticlePropertyData* record;
  };
  std::vector<WalkStep> nameOrder;
  bool nameOrderStale = false;
  Iterator iterator{*this};
  int verboseLevel = 1;
  // Grows by one with every removal.
  std::uint64_t removalCount = 0;
};

#endif
