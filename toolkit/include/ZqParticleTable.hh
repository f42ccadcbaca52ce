#ifndef ZQ_PARTICLE_TABLE_HH
#define ZQ_PARTICLE_TABLE_HH

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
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
/// ZqParticlePropertyTable, made when it is inserted.
class ZQTOOLKIT_API ZqParticleTable {
 public:
  /// One particle as a walk over the whole catalogue sees it, with what a
  /// selection asks of every particle at hand, so that a walk need not read
  /// the particles themselves (see Iterator::NextEntries()).
  struct WalkEntry {
    /// The particle.
    ZqParticleDefinition* definition;
    /// The particle's own record in ZqParticlePropertyTable, as
    /// GetParticleProperty() gives it.
    ZqParticlePropertyData* record;
    /// The particle's type as one shared copy per distinct word: two entries
    /// have the same handle exactly when their particles' types are the same
    /// word (see GetTypeIdentity()).
    const ZqString* type;
  };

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
    /// Moves on by up to `count` entries, as that many calls of Next() would,
    /// so that a walk over the whole catalogue costs one call per block
    /// rather than per particle.
    /// @return the entries moved over, the last of which is then current;
    ///         empty, and the walk over, once it has passed the last entry.
    ///         The entries stay valid until the catalogue next changes.
    std::span<const WalkEntry> NextEntries(std::size_t count);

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
  /// its property record.
  /// @return the catalogue's own definition; null, and nothing added, when a
  ///         particle of that name is already there.
  ZqParticleDefinition* Insert(ZqParticleProperties properties);
  /// Makes room for `count` particles in all, so that inserting up to that
  /// many grows no index on the way; a filler that knows how many particles
  /// are coming calls it first. Changes nothing that can be observed.
  void Reserve(std::size_t count);
  /// Asks for the memory that inserting a particle of this name and encoding
  /// will read, so that a filler of many particles, which calls it a few
  /// particles ahead, waits less on memory. Changes nothing.
  void ReadAheadInsertion(std::string_view name, int encoding) const;
  /// Removes the particle with its decay table. Its definition is freed at
  /// once; its property record as soon as no reporter's list holds it (see
  /// ZqParticlePropertyTable).
  /// @return false when no particle has that name.
  bool Remove(const ZqString& name);
  /// Removes every particle, as Remove() does each.
  void RemoveAll();

  /// The particle of exactly that name (byte for byte); null for none.
  ZqParticleDefinition* FindParticle(const ZqString& name) const;
  /// The particle with that PDG encoding; of several, the one inserted first;
  /// null for none.
  ZqParticleDefinition* FindParticle(int encoding) const;
  /// FindParticle(records[i]->GetParticleName()) for each of `count`
  /// records, into particles[i]. A record that ZqParticlePropertyTable
  /// handed out knows its particle, so that such a record costs no look-up
  /// of its name; the particles are asked for ahead of their use.
  void FindParticles(const ZqParticlePropertyData* const* records, std::size_t count,
                     const ZqParticleDefinition** particles) const;
  /// The handle that WalkEntry::type holds for the particles of that type;
  /// a handle that no entry holds (possibly null) when no particle has it.
  const ZqString* GetTypeIdentity(std::string_view type) const;
  /// Whether `definition` is one of the catalogue's own particles.
  bool Contains(const ZqParticleDefinition* definition) const;
  /// How many particles the catalogue holds.
  std::size_t Size() const { return particleCount; }
  /// The particles in the order in which they were inserted, the earliest at
  /// index 0, independent of the dictionary's name order; null for an index
  /// of Size() or more. An insertion appends; a removal closes the gap. Lets a
  /// writer reproduce the order a catalogue was filled in, for example so that
  /// FindParticle(int) finds the same particle after a reload.
  ZqParticleDefinition* GetParticleInInsertionOrder(std::size_t index);

  /// The one shared walk; never null.
  Iterator* GetIterator() { return &iterator; }

  /// How much the library's classes tell on Zqcout; 1 at the start. The
  /// isotope table reads it (see ZqIsotopeMagneticMomentTable).
  int GetVerboseLevel() const { return verboseLevel; }
  void SetVerboseLevel(int level) { verboseLevel = level; }

  /// Grows by one with every removal; decay channels look their daughters up
  /// again when it has grown since they last did.
  std::uint64_t GetRemovalCount() const { return removalCount; }

 private:
  ZqParticleTable();
  ~ZqParticleTable();

  // The walk in name order, brought up to date when a walk starts after the
  // catalogue changed.
  const std::vector<WalkEntry>& NameOrder();
  // Closes the gaps that removals left in the insertion order.
  void CloseInsertionGaps();
  void AddToEncoding(ZqParticleDefinition* definition);
  void RemoveFromEncoding(ZqParticleDefinition* definition);

  // What reading a particle's description reads is a chain: the particle
  // (and its record), its decay table, the table's list of channels, the
  // channels, their daughters. ReadAhead asks for one link of that chain for
  // the entry's particle, the first link at the highest stage; it reads the
  // links of the higher stages, which are then expected in the caches.
  static constexpr std::size_t readAheadStages = 5;
  enum class ReadAheadOf { walkedParticle, wholeParticle };
  static void ReadAhead(const WalkEntry& entry, std::size_t stage, ReadAheadOf what);

  // Look-ups by name go to an open-addressing table (linear probing, at
  // most half full) whose slots hold each particle with its name's whole
  // hash, so that a search reads no particle but the one sought, almost
  // always; the walk goes over a flat array in name order, so that a walk
  // over a large catalogue reads memory it can predict.
  struct NameSlot {
    std::uint64_t hash = 0;
    ZqParticleDefinition* definition = nullptr;  // null: a free slot
    bool Free() const { return definition == nullptr; }
    std::uint64_t Hash() const { return hash; }
  };
  // The slot that holds the name, or the free slot where it would go.
  std::size_t LocateName(std::string_view name, std::uint64_t hash) const;

  std::vector<NameSlot> byName;  // a power of two in number, or none
  std::size_t particleCount = 0;
  // The first particle of each encoding, in a table like the one by name;
  // the others are chained to it.
  struct EncodingSlot {
    int encoding = 0;
    ZqParticleDefinition* first = nullptr;  // null: a free slot
    bool Free() const { return first == nullptr; }
    std::uint64_t Hash() const { return HashOf(encoding); }
  };
  static std::uint64_t HashOf(int encoding) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(encoding)) *
            0x9e3779b97f4a7c15ULL) >> 20;
  }
  std::size_t LocateEncoding(int encoding) const;

  std::vector<EncodingSlot> byEncoding;  // a power of two in number, or none
  std::size_t encodingCount = 0;
  std::vector<WalkEntry> nameOrder;
  bool nameOrderStale = false;
  // The particles themselves, in their order of insertion. A removal leaves
  // null in its slot, so that removing is cheap; the gaps are closed when
  // the order is next read.
  std::vector<std::unique_ptr<ZqParticleDefinition>> insertionOrder;
  std::size_t insertionGaps = 0;
  Iterator iterator{*this};
  int verboseLevel = 1;
  std::uint64_t removalCount = 0;
};

#endif
