/*
 * Keeps one counted copy of each word in an open-addressing table. Acquire adds a holder, Release
 * drops one and frees the word at zero, and Find changes no count. Slots own their words through
 * pointers, so handles survive rehashing and the shifts of an erase.
 */
#include "ZqNamePool.hh"

#include <utility>

#include "ZqLinearProbing.hh"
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
  return ZqLinearProbing::Locate(slots, hash, [&](const Slot& slot) {
    return slot.hash == hash && ZqWordHash::Same(slot.word->text, word);
  });
}

const ZqString* ZqNamePool::Acquire(std::string_view word) {
  // Growing comes first because Locate needs a free slot and a later rehash would invalidate the
  // slot reference. With 64 slots and 32 words, 2 * 33 exceeds 64 and the table doubles.
  if (ZqLinearProbing::IsFull(slots, count)) {
    ZqLinearProbing::Rehash(slots, slots.empty() ? firstCapacity : 2 * slots.size());
  }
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
  if (--slot.word->holders == 0) {
    // This destroys the text that the handle points to, so word must not be read afterwards.
    ZqLinearProbing::Erase(slots, at);
    --count;
  }
}

const ZqString* ZqNamePool::Find(std::string_view word) const {
  if (slots.empty()) return nullptr;
  const Slot& slot = slots[Locate(word, ZqWordHash::Of(word))];
  return slot.word ? &slot.word->text : nullptr;
}

std::size_t ZqInternalTestHooks::PooledWordCount() { return ZqNamePool::Shared().Size(); }
