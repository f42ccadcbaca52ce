#ifndef ZQ_CATALOGUE_LINE_SOURCE_HH
#define ZQ_CATALOGUE_LINE_SOURCE_HH

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string_view>

#include "ZqString.hh"

// The lines of a catalogue file, one at a time, read in large pieces from a
// file descriptor or a stream into one buffer of fixed size. A line is handed
// out as a view into that buffer, valid until the next call. A line longer
// than ZqCatalogueFormat::maximumLineLength is handed out empty and marked as
// soon as that is known; the next call reads the rest of it and drops it.
// Memory thus stays bounded whatever the input holds.
class ZqCatalogueLineSource {
 public:
  struct Line {
    // Without its line feed.
    std::string_view text;
    // False only for a last line that the input ends without a line feed;
    // not known, and true, for a line that is too long.
    bool terminated = true;
    bool tooLong = false;
  };

  enum class Status { line, end, failed };

  // Reads the descriptor, which the caller keeps open and closes.
  explicit ZqCatalogueLineSource(int descriptor);
  explicit ZqCatalogueLineSource(std::istream& in);
  ~ZqCatalogueLineSource();
  ZqCatalogueLineSource(const ZqCatalogueLineSource&) = delete;
  ZqCatalogueLineSource& operator=(const ZqCatalogueLineSource&) = delete;

  Status Next(Line& line);
  // The system's reason after Status::failed, where there is one.
  const ZqString& GetFailure() const { return failure; }

 private:
  // Appends what the input has next to the buffer: the number of bytes read,
  // 0 at the end of the input, below 0 on a read error.
  long Fill();

  int descriptor = -1;
  std::istream* stream = nullptr;
  std::unique_ptr<char[]> buffer;
  std::size_t begin = 0;     // start of the line not handed out yet
  std::size_t searched = 0;  // [begin, searched) holds no line feed
  std::size_t end = 0;       // end of what was read
  bool dropping = false;     // within a line that is too long
  bool inputEnded = false;
  ZqString failure;
};

#endif
