#ifndef ZQ_PROPERTY_FILE_TOKENS_HH
#define ZQ_PROPERTY_FILE_TOKENS_HH

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Reads an open file word by word, words being separated by white space, out
// of one buffer: the file is taken in large pieces and words are views into
// them, so that no word costs a string of its own.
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
  // whole counts, so "12abc" is not silently taken as 12.
  std::optional<double> ReadReal();
  std::optional<int> ReadInteger();
  // Passes over the rest of the current line, its line feed included.
  void SkipLine();

 private:
  bool Refill(std::size_t& keep);

  int descriptor;
  std::string& buffer;
  std::size_t position = 0;
  std::size_t filled = 0;
  bool exhausted = false;
};

#endif
