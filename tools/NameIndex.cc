/*
 * Keeps names in insertion order beside an open-addressing table of slots that refer to them by
 * number. Insert and Contains share Find, which probes slot after slot and stops only at the name
 * or at an empty slot, so the table must never fill up.
 */
#include "NameIndex.hh"

#include <functional>

namespace ZqTool {

namespace {

std::size_t TableSizeFor(std::size_t names) {
  // At most half full.
  std::size_t size = 16;
  while (size < 2 * names) size *= 2;
  // Always a power of two, so that size - 1 works as a bit mask: 20 names give 64 slots.
  return size;
}

}  // namespace

NameIndex::NameIndex(std::size_t expected) : slots(TableSizeFor(expected), 0) {
  names.reserve(expected);
  hashes.reserve(expected);
}

// The slot that holds the name, or the empty slot where it would go.
std::size_t NameIndex::Find(std::string_view name, std::size_t hash) const {
  const std::size_t mask = slots.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t entry = slots[slot];
    if (entry == 0) return slot;
    if (hashes[entry - 1] == hash && names[entry - 1] == name) return slot;
  }
}

std::pair<std::size_t, bool> NameIndex::Insert(std::string_view name) {
  // Done before Find, because growing moves the slots; with 8 names in 16 slots the next call
  // doubles the table.
  if (2 * (names.size() + 1) > slots.size()) Grow();
  const std::size_t hash = std::hash<std::string_view>()(name);
  const std::size_t slot = Find(name, hash);
  if (slots[slot] != 0) return {slots[slot] - 1, false};
  names.push_back(name);
  hashes.push_back(hash);
  slots[slot] = static_cast<std::uint32_t>(names.size());
  return {names.size() - 1, true};
}

bool NameIndex::Contains(std::string_view name) const {
  return slots[Find(name, std::hash<std::string_view>()(name))] != 0;
}

void NameIndex::Grow() {
  slots.assign(2 * slots.size(), 0);
  const std::size_t mask = slots.size() - 1;
  // The stored names are distinct, so their kept hashes are enough to place them again.
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::size_t slot = hashes[i] & mask;
    while (slots[slot] != 0) slot = (slot + 1) & mask;
    slots[slot] = static_cast<std::uint32_t>(i + 1);
  }
}

}  // namespace ZqTool
