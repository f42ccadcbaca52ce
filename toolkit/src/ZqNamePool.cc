#include "ZqNamePool.hh"

#include <bit>
#include <cstring>
#include <utility>

#include "ZqToolkitTestHooks.hh"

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

constexpr std::size_t firstCapacity = 64;

}  // namespace

ZqNamePool& ZqNamePool::Shared() {
  static ZqNamePool* const pool = new ZqNamePool;
  return *pool;
}

std::uint64_t ZqNamePool::Hash(std::string_view word) {
  std::uint64_t hash = word.size();
  const char* at = word.data();
  std::size_t left = word.size();
  for (; left >= 8; at += 8, left -= 8) {
    std::uint64_t piece = 0;
    std::memcpy(&piece, at, sizeof piece);
    hash = std::rotl((hash ^ piece) * multiplier, 31);
  }
  if (left > 0) hash = std::rotl((hash ^ LastBytes(at, left, word.size())) * multiplier, 31);
  return Finish(hash);
}

std::size_t ZqNamePool::Locate(std::string_view word, std::uint64_t hash) const {
  const std::size_t mask = slots.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots[at];
    if (!slot.word || (slot.hash == hash && slot.word->text == word)) return at;
  }
}

const ZqString* ZqNamePool::Acquire(std::string_view word) {
  if (2 * (count + 1) > slots.size()) Grow();
  const std::uint64_t hash = Hash(word);
  Slot& slot = slots[Locate(word, hash)];
  if (!slot.word) {
    slot.word = std::make_unique<Word>(Word{.text = ZqString(word), .holders = 0});
    slot.hash = hash;
    ++count;
  }
  ++slot.word->holders;
  return &slot.word->text;
}

void ZqNamePool::Release(const ZqString* word) {
  if (!word || slots.empty()) return;
  const std::size_t at = Locate(*word, Hash(*word));
  Slot& slot = slots[at];
  if (!slot.word) return;
  if (--slot.word->holders == 0) Erase(at);
}

const ZqString* ZqNamePool::Find(std::string_view word) const {
  if (slots.empty()) return nullptr;
  const Slot& slot = slots[Locate(word, Hash(word))];
  return slot.word ? &slot.word->text : nullptr;
}

void ZqNamePool::Grow() {
  std::vector<Slot> grown(slots.empty() ? firstCapacity : 2 * slots.size());
  const std::size_t mask = grown.size() - 1;
  for (Slot& slot : slots) {
    if (!slot.word) continue;
    std::size_t at = slot.hash & mask;
    while (grown[at].word) at = (at + 1) & mask;
    grown[at] = std::move(slot);
  }
  slots = std::move(grown);
}

void ZqNamePool::Erase(std::size_t slot) {
  // Later words of the same run of slots move back into the gap unless
  // their own place lies after it, so that no search stops short at a gap.
  const std::size_t mask = slots.size() - 1;
  slots[slot].word.reset();
  --count;
  std::size_t gap = slot;
  for (std::size_t at = (gap + 1) & mask; slots[at].word; at = (at + 1) & mask) {
    const std::size_t home = slots[at].hash & mask;
    const bool staysPut = gap <= at ? (gap < home && home <= at) : (gap < home || home <= at);
    if (staysPut) continue;
    slots[gap] = std::move(slots[at]);
    gap = at;
  }
}

std::size_t ZqInternalTestHooks::PooledWordCount() { return ZqNamePool::Shared().Size(); }
