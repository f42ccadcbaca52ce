#include "ZqNamePool.hh"

#include "ZqToolkitTestHooks.hh"

ZqNamePool& ZqNamePool::Shared() {
  static ZqNamePool* const pool = new ZqNamePool;
  return *pool;
}

const ZqString* ZqNamePool::Acquire(std::string_view word) {
  auto entry = holders.find(word);
  if (entry == holders.end()) entry = holders.emplace(ZqString(word), 0).first;
  ++entry->second;
  return &entry->first;
}

void ZqNamePool::Release(const ZqString* word) {
  if (!word) return;
  const auto entry = holders.find(std::string_view(*word));
  if (entry == holders.end()) return;
  if (--entry->second == 0) holders.erase(entry);
}

const ZqString* ZqNamePool::Find(std::string_view word) const {
  const auto entry = holders.find(word);
  return entry == holders.end() ? nullptr : &entry->first;
}

std::size_t ZqInternalTestHooks::PooledWordCount() { return ZqNamePool::Shared().Size(); }
