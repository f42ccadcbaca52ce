#ifndef ZQ_LINE_WRITER_HH
#define ZQ_LINE_WRITER_HH

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

class ZqReplacementFile;

// Composes the lines of one or more files, then hands each line to its file
// in a single write, which is what ending every line with a flush amounts
// to. Composing a whole block of files before writing any keeps the work on
// particles apart from the system calls, so that what is read of the
// catalogue for one file is still in the caches for the next.
//
// Floating values take the scientific form of a stream in the classic locale
// with the writer's precision (ZqNumberText), whatever the host's locale,
// without the stream's formatting machinery for every value. The lines are
// composed in place in space that the writer keeps from one use to the
// next: an append is a copy, with a test for room that fails only while the
// space first grows.
class ZqLineWriter {
 public:
  ZqLineWriter();
  ZqLineWriter(const ZqLineWriter&) = delete;
  ZqLineWriter& operator=(const ZqLineWriter&) = delete;

  // Forgets every line; the space stays.
  void Clear();
  // Digits after the point of the floating values that follow.
  void SetPrecision(int digits) { precision = digits; }

  ZqLineWriter& operator<<(std::string_view text) {
    std::memcpy(Room(text.size()), text.data(), text.size());
    end += text.size();
    return *this;
  }
  ZqLineWriter& operator<<(char character) {
    *Room(1) = character;
    ++end;
    return *this;
  }
  ZqLineWriter& operator<<(int value);
  ZqLineWriter& operator<<(double value);

  // Appends the line feed: the line is complete.
  void EndLine();
  // Forgets every line from the `lineCount`th on, and what was composed
  // after it; for a file whose composing failed.
  void Truncate(std::size_t lineCount);
  // How many lines are complete.
  std::size_t LineCount() const { return lineEnds.size(); }
  // Writes the complete lines from `first` up to `last` (exclusive) to the
  // file, each with one write.
  void WriteLines(ZqReplacementFile& file, std::size_t first, std::size_t last) const;

 private:
  // Where `size` more bytes go.
  char* Room(std::size_t size) {
    if (static_cast<std::size_t>(limit - end) < size) Grow(size);
    return end;
  }
  void Grow(std::size_t size);

  std::string space;
  // What is composed is [begin, end); the space lasts to limit.
  char* begin;
  char* end;
  char* limit;
  // Where each complete line ends, as an offset from begin.
  std::vector<std::size_t> lineEnds;
  int precision = 6;
};

#endif
