#ifndef ZQ_NAME_POOL_HH
#define ZQ_NAME_POOL_HH

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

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
  std::size_t Size() const { return count; }

 private:
  struct Word {
    ZqString text;
    std::size_t holders = 0;
  };
  // Loading a catalogue file acquires a dozen words per particle, so the
  // words are found in an open-addressing table (linear probing, at most
  // half full), each slot with the word's whole hash so that a probe seldom
  // reads a word that is not the one sought.
  struct Slot {
    std::uint64_t hash = 0;
    std::unique_ptr<Word> word;
    bool Free() const { return !word; }
    std::uint64_t Hash() const { return hash; }
  };

  // The slot that holds the word, or the free slot where it would go.
  std::size_t Locate(std::string_view word, std::uint64_t hash) const;

  std::vector<Slot> slots;  // a power of two in number, or none
  std::size_t count = 0;
};

#endif
