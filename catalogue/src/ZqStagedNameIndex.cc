#include "ZqStagedNameIndex.hh"

#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// One multiplication per eight bytes and two at the end: enough to spread
// short names over the table, and much quicker than a general-purpose hash.
constexpr std::uint64_t multiplier = 0x9e3779b97f4a7c15ULL;

std::uint64_t Finish(std::uint64_t value) {
  value ^= value >> 32;
  value *= 0xd6e8feb86659fd93ULL;
  value ^= value >> 29;
  value *= multiplier;
  return value ^ (value >> 32);
}

// The last one to seven bytes as one number, read with loads of fixed size
// (the last eight bytes, overlapping those hashed already, when there are
// that many), since a copy of variable length is a call.
std::uint64_t LastBytes(const char* at, std::size_t left, std::size_t total) {
  if (total >= 8) {
    std::uint64_t last = 0;
    std::memcpy(&last, at + left - 8, sizeof last);
    return last;
  }
  if (left >= 4) {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::memcpy(&first, at, sizeof first);
    std::memcpy(&last, at + left - 4, sizeof last);
    return (std::uint64_t{first} << 32) | last;
  }
  return (std::uint64_t{static_cast<unsigned char>(at[0])} << 16) |
         (std::uint64_t{static_cast<unsigned char>(at[left / 2])} << 8) |
         static_cast<unsigned char>(at[left - 1]);
}

}  // namespace

std::uint64_t ZqStagedNameIndex::Hash(std::string_view name) {
  std::uint64_t hash = name.size();
  const char* at = name.data();
  std::size_t left = name.size();
  for (; left >= 8; at += 8, left -= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    hash = std::rotl((hash ^ word) * multiplier, 31);
  }
  if (left > 0) hash = std::rotl((hash ^ LastBytes(at, left, name.size())) * multiplier, 31);
  return Finish(hash);
}

void ZqStagedNameIndex::Add(const Place& place, std::size_t position) {
  if (position >= std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("too many particles");
  }
  slots[place.slot] = {place.hash, static_cast<std::uint32_t>(position + 1)};
  ++count;
}

void ZqStagedNameIndex::Grow() {
  const std::size_t grown = capacity == 0 ? 1024 : 2 * capacity;
  if (grown > (std::size_t{1} << 32)) throw std::length_error("too many particles");
  auto fresh = std::make_unique<Slot[]>(grown);
  for (std::size_t i = 0; i < capacity; ++i) {
    const Slot& slot = slots[i];
    if (slot.position == 0) continue;
    std::size_t at = slot.hash & (grown - 1);
    while (fresh[at].position != 0) at = (at + 1) & (grown - 1);
    fresh[at] = slot;
  }
  slots = std::move(fresh);
  capacity = grown;
}
