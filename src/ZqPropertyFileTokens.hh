#ifndef ZQ_PROPERTY_FILE_TOKENS_HH
#define ZQ_PROPERTY_FILE_TOKENS_HH

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reads an open file word by word, words being separated by white space, out
// of one buffer: the file is taken in large pieces and words are views into
// them, so that no word costs a string of its own.
//
// The numbers as the text reporter writes them (integers of a few digits,
// reals in the form "D.DDDDDDDe+DD", each followed by a blank) are read on
// a short path, in one pass over their bytes; any other word takes the
// general path, which would give the same value for those and decides every
// other. Both are one function each, called from every place that reads a
// number: the system calls between two files push the reader's code out of
// the nearest cache, and one copy comes back sooner than one per place.
class ZqPropertyFileTokens {
 public:
  // `descriptor` stays the caller's. `buffer` is scratch space that the
  // caller may keep between files, so that reading costs no allocation once
  // it has grown.
  ZqPropertyFileTokens(int descriptor, std::string& buffer);
  ZqPropertyFileTokens(const ZqPropertyFileTokens&) = delete;
  ZqPropertyFileTokens& operator=(const ZqPropertyFileTokens&) = delete;

  // The next word; none at the end of the file, after a read error, and for
  // a word longer than any that a property file holds (the file is then not
  // read further, so that no file can exhaust memory).
  std::optional<std::string_view> ReadToken();
  // A hand-edited file may hold anything; only a word that is a number as a
  // whole counts, so "12abc" is not silently taken as 12. False when the
  // next word is none; `value` is then unspecified. (The value comes back
  // through a reference: a returned optional would be written in pieces and
  // read back whole, which the processor cannot forward and waits for.)
  bool ReadReal(double& value);
  bool ReadInteger(int& value);
  // Passes over the rest of the current line, its line feed included.
  void SkipLine();

 private:
  // The first byte at or after `position` that is not a blank, within what
  // was read so far.
  std::size_t WordStart() const;
  // Whether a word that ends before `end` ends inside what was read: a blank
  // follows it there.
  bool EndsInBuffer(std::size_t end) const;
  // An optional minus and one to nine digits, which never overflow an int,
  // followed by a blank.
  bool ReadShortInteger(int& value);
  // "D.DDDDDDDe+DD" or "D.DDDDDDDe-DD", optionally after a minus and
  // followed by a blank. Where a double holds the power of ten exactly, one
  // correctly rounded product or quotient of exact operands is the value
  // strtod gives; other powers are scaled as ZqNumberText does. Other
  // words, and the rare value whose rounding that leaves open, go the
  // general way.
  bool ReadWrittenReal(double& value);
  // Any other number word, a double or an int.
  template <typename Number>
  bool ReadAnyNumber(Number& value);
  bool Refill(std::size_t& keep);

  int descriptor;
  std::string& buffer;
  std::size_t position = 0;
  std::size_t filled = 0;
  bool exhausted = false;
};

#endif
