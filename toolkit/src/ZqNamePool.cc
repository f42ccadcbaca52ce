#include "ZqNamePool.hh"

#include <utility>

#include "ZqToolkitTestHooks.hh"
#include "ZqWordHash.hh"

namespace {

constexpr std::size_t firstCapacity = 64;

}  // namespace

ZqNamePool& ZqNamePool::Shared() {
  static ZqNamePool* const pool = new ZqNamePool;
  return *pool;
}

std::size_t ZqNamePool::Locate(std::string_view word, std::uint64_t hash) const {
  const std::size_t mask = slots.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots[at];
    if (!slot.word || (slot.hash == hash && ZqWordHash::Same(slot.word->text, word))) return at;
  }
}

const ZqString* ZqNamePool::Acquire(std::string_view word) {
  if (2 * (count + 1) > slots.size()) Grow();
  const std::uint64_t hash = ZqWordHash::Of(word);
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
  const std::size_t at = Locate(*word, ZqWordHash::Of(*word));
  Slot& slot = slots[at];
  if (!slot.word) return;
  if (--slot.word->holders == 0) Erase(at);
}

const ZqString* ZqNamePool::Find(std::string_view word) const {
  if (slots.empty()) return nullptr;
  const Slot& slot = slots[Locate(word, ZqWordHash::Of(word))];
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
