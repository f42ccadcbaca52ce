#ifndef ZQ_LINEAR_PROBING_HH
#define ZQ_LINEAR_PROBING_HH

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The open-addressing tables of the toolkit (the catalogue's particles by
// name and by encoding, the pool of shared words): a power of two of slots,
// at most half of them used, a key's slot the first free or matching one
// from its hash on, and a removal that moves later keys of the same run back
// so that no search stops short at a gap. A slot type tells whether it is
// free (Free()) and gives the hash it is filed under (Hash()); a slot made
// by value initialisation is free.
namespace ZqLinearProbing {

// The slot that `matches`, or the free slot where the key would go; the
// table must have a free slot.
template <typename Slot, typename Matches>
std::size_t Locate(const std::vector<Slot>& slots, std::uint64_t hash, const Matches& matches) {
  const std::size_t mask = slots.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots[at];
    if (slot.Free() || matches(slot)) return at;
  }
}

// Whether one more key needs a larger table.
template <typename Slot>
bool IsFull(const std::vector<Slot>& slots, std::size_t used) {
  return 2 * (used + 1) > slots.size();
}

// Files every key again in a table of `capacity` slots, a power of two.
template <typename Slot>
void Rehash(std::vector<Slot>& slots, std::size_t capacity) {
  std::vector<Slot> grown(capacity);
  const std::size_t mask = capacity - 1;
  for (Slot& slot : slots) {
    if (slot.Free()) continue;
    std::size_t at = slot.Hash() & mask;
    while (!grown[at].Free()) at = (at + 1) & mask;
    grown[at] = std::move(slot);
  }
  slots = std::move(grown);
}

// The smallest table that holds `count` keys and is no smaller than now.
template <typename Slot>
void Reserve(std::vector<Slot>& slots, std::size_t count, std::size_t smallest = 64) {
  std::size_t capacity = slots.empty() ? smallest : slots.size();
  while (capacity < 2 * count) capacity *= 2;
  if (capacity > slots.size()) Rehash(slots, capacity);
}

// Empties the slot at `at` and closes the gap it leaves.
template <typename Slot>
void Erase(std::vector<Slot>& slots, std::size_t at) {
  const std::size_t mask = slots.size() - 1;
  slots[at] = Slot();
  std::size_t gap = at;
  for (std::size_t next = (gap + 1) & mask; !slots[next].Free(); next = (next + 1) & mask) {
    const std::size_t home = slots[next].Hash() & mask;
    const bool staysPut = gap <= next ? (gap < home && home <= next) : (gap < home || home <= next);
    if (staysPut) continue;
    slots[gap] = std::move(slots[next]);
    slots[next] = Slot();
    gap = next;
  }
}

}  // namespace ZqLinearProbing

#endif
