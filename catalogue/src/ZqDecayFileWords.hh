#ifndef ZQ_DECAY_FILE_WORDS_HH
#define ZQ_DECAY_FILE_WORDS_HH

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ZqLineSource.hh"
#include "ZqString.hh"

// The words of a text in the layout of EvtGen decay files, each with its
// line: a comment runs from '#' to the line's end, words are separated by
// blanks, tabs and line ends, and every ';' is a word of its own, wherever it
// stands. The statements are told apart by their words alone, so the reader
// of the statements works on this list and never on lines.
class ZqDecayFileWords {
 public:
  // Reads every line of the source. False, with GetError() saying why
  // ("FILE:LINE: ..." or "FILE: cannot be read ..."), when a line is longer
  // than the catalogue file's bound or the source fails.
  bool Read(ZqLineSource& source, std::string_view sourceName);
  const ZqString& GetError() const { return error; }

  std::size_t Count() const { return words.size(); }
  std::string_view Text(std::size_t index) const {
    return std::string_view(text).substr(words[index].begin, words[index].size);
  }
  std::size_t Line(std::size_t index) const { return words[index].line; }

 private:
  void Split(std::string_view line, std::size_t number);

  struct Word {
    std::size_t begin;
    std::uint32_t size;
    std::uint32_t line;
  };
  // Every word's bytes, one after the other, so that a file's words cost two
  // allocations that grow rather than one each.
  ZqString text;
  std::vector<Word> words;
  std::size_t lines = 0;
  ZqString error;
};

#endif
