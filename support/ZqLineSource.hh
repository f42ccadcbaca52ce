#ifndef ZQ_LINE_SOURCE_HH
#define ZQ_LINE_SOURCE_HH

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

// The lines of a text, one at a time, for every reader of the project that
// reads line by line: from a file descriptor or a stream, read in large
// pieces into one buffer of fixed size, or from text in memory. A line is
// handed out as a view, valid until the next call. Of a line longer than the
// source's bound only the first `longest` bytes are handed out, marked too
// long as soon as that is known; the next call reads the rest of it and
// drops it. Memory thus stays bounded whatever the input holds.
class ZqLineSource {
 public:
  static constexpr std::size_t defaultLongest = 64 * 1024;

  struct Line {
    // Without its line feed; at most the source's bound.
    std::string_view text;
    // False only for a last line that the input ends without a line feed;
    // not known, and true, for a line that is too long.
    bool terminated = true;
    bool tooLong = false;
    // For a line that is too long: the bound falls inside a word, which the
    // text therefore ends with only in part.
    bool wordCut = false;
  };

  enum class Status { line, end, failed };

  // Reads the descriptor, which the caller keeps open and closes.
  explicit ZqLineSource(int descriptor, std::size_t longest = defaultLongest);
  explicit ZqLineSource(std::istream& in, std::size_t longest = defaultLongest);
  // Hands out lines of the text, which must outlive the source.
  explicit ZqLineSource(std::string_view text, std::size_t longest = defaultLongest);
  ~ZqLineSource();
  ZqLineSource(const ZqLineSource&) = delete;
  ZqLineSource& operator=(const ZqLineSource&) = delete;

  Status Next(Line& line);
  // The system's reason after Status::failed, where there is one.
  const std::string& GetFailure() const { return failure; }

 private:
  // Appends what the input has next to the buffer: the number of bytes read,
  // 0 at the end of the input, below 0 on a read error.
  long Fill();
  Line TooLong(const char* text) const;

  std::size_t longest;
  std::size_t bufferSize;
  int descriptor = -1;
  std::istream* stream = nullptr;
  std::unique_ptr<char[]> buffer;
  std::string_view memory;
  bool inMemory = false;
  std::size_t begin = 0;     // start of the line not handed out yet
  std::size_t searched = 0;  // [begin, searched) holds no line feed
  std::size_t end = 0;       // end of what was read
  bool dropping = false;     // within a line that is too long
  bool inputEnded = false;
  std::string failure;
};

#endif
