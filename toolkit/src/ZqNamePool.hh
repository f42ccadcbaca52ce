#ifndef ZQ_NAME_POOL_HH
#define ZQ_NAME_POOL_HH

#include <cstddef>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "ZqString.hh"

// One shared copy of each word that many channels or particles carry: the
// names of the daughters of decay channels, kinematics names, particle
// types. A catalogue of a hundred thousand particles names a few hundred
// distinct daughters, so a channel holds handles to pooled words instead of
// strings of its own. A word is counted as often as it is acquired and
// freed when its last holder releases it, so that a process that loads and
// clears catalogues again and again keeps only the words in use.
class ZqNamePool {
 public:
  // The pool of the process. It is never destroyed, so that a channel that
  // outlives every other static object can still release its words.
  static ZqNamePool& Shared();

  // The pooled copy of the word, held once more. Stays valid, at the same
  // address, until it is released as often as it was acquired.
  const ZqString* Acquire(std::string_view word);
  void Release(const ZqString* word);
  // The pooled copy, or null when nothing holds the word; holds nothing.
  const ZqString* Find(std::string_view word) const;
  // How many distinct words are held.
  std::size_t Size() const { return holders.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view word) const { return std::hash<std::string_view>()(word); }
  };
  std::unordered_map<ZqString, std::size_t, Hash, std::equal_to<>> holders;
};

#endif
