#ifndef ZQ_STAGED_NAME_INDEX_HH
#define ZQ_STAGED_NAME_INDEX_HH

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

// Finds a staged particle by its name: an open-addressing table of positions
// into the caller's list, each slot with 32 bits of its name's hash, so that
// a name not held (that of every particle line of a sound file) is told
// apart almost always without reading a name of the list. The names stay
// with the caller, which tells the index how to reach them.
class ZqStagedNameIndex {
 public:
  static constexpr std::size_t none = static_cast<std::size_t>(-1);

  // Where a name would go, found by Find() and used by Add().
  struct Place {
    std::size_t position = none;  // of the name found, or none
    std::size_t slot = 0;
    std::uint32_t hash = 0;
  };

  static std::uint64_t Hash(std::string_view name);

  // Looks `name` up; `nameAt(position)` gives the name at a position of the
  // caller's list. Makes room for one more name first, so that Add() at the
  // place found needs none.
  template <typename NameAt>
  Place Find(std::string_view name, const NameAt& nameAt) {
    if (4 * (count + 1) > 3 * capacity) Grow();
    const auto hash = static_cast<std::uint32_t>(Hash(name));
    Place place{.position = none, .slot = hash & (capacity - 1), .hash = hash};
    for (;; place.slot = (place.slot + 1) & (capacity - 1)) {
      const Slot& slot = slots[place.slot];
      if (slot.position == 0) return place;
      if (slot.hash == hash && nameAt(slot.position - 1) == name) {
        place.position = slot.position - 1;
        return place;
      }
    }
  }

  // Files `position` under the name that Find() did not find at `place`;
  // no other name may have been added since.
  void Add(const Place& place, std::size_t position);

 private:
  // The slot of a name is its hash's low bits, the rest tells names apart.
  struct Slot {
    std::uint32_t hash;
    std::uint32_t position;  // 1 + the position; 0 for a free slot
  };

  void Grow();

  std::unique_ptr<Slot[]> slots;
  std::size_t capacity = 0;  // a power of two up to 2^32, or 0
  std::size_t count = 0;
};

#endif
