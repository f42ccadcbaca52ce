#ifndef ZQ_LINE_WRITER_HH
#define ZQ_LINE_WRITER_HH

#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

// Composes one line of a written file at a time and hands it to the stream
// in a single write followed by a flush, which is what ending every line
// with std::endl amounts to. Numbers are converted with std::to_chars: the
// same bytes that a stream in the classic locale gives (floating values in
// scientific mode with the writer's precision), without the stream's
// formatting machinery for every value.
class ZqLineWriter {
 public:
  // `line` is scratch space that the caller may keep between writers, so
  // that composing lines costs no allocation once it has grown.
  ZqLineWriter(std::ostream& out, std::string& line, int precision);
  ZqLineWriter(const ZqLineWriter&) = delete;
  ZqLineWriter& operator=(const ZqLineWriter&) = delete;

  ZqLineWriter& operator<<(std::string_view text) {
    line.append(text);
    return *this;
  }
  ZqLineWriter& operator<<(char character) {
    line.push_back(character);
    return *this;
  }
  ZqLineWriter& operator<<(int value);
  ZqLineWriter& operator<<(double value);

  // Appends the line feed, writes the line and flushes the stream.
  void EndLine();

 private:
  std::ostream& out;
  std::string& line;
  int precision;
};

// Opens a file for writing lines, with `streamBuffer` (kept by the caller
// between files) as the stream's buffer. The stream then allocates none of
// its own, and each line still reaches the file in one plain write when the
// line is flushed.
void ZqOpenForLines(std::ofstream& out, const std::string& path, std::string& streamBuffer);

// Closes a file stream that its owner keeps from one file to the next, and
// clears its state, at the end of the scope whichever way it is left. Setting
// a stream up costs more than writing or reading a small property file, so
// one stream serves every file of a Print or Retrieve; each file is still
// opened and closed within the one operation that uses it.
template <typename FileStream>
class ZqFileStreamCloser {
 public:
  explicit ZqFileStreamCloser(FileStream& stream) : stream(stream) {}
  ~ZqFileStreamCloser() {
    if (stream.is_open()) stream.close();
    stream.clear();
  }
  ZqFileStreamCloser(const ZqFileStreamCloser&) = delete;
  ZqFileStreamCloser& operator=(const ZqFileStreamCloser&) = delete;

 private:
  FileStream& stream;
};

#endif
