#ifndef ZQ_LINE_WRITER_HH
#define ZQ_LINE_WRITER_HH

#include <string>
#include <string_view>

class ZqReplacementFile;

// Composes one line of a written file at a time and hands it to the file in
// a single write when the line ends, which is what ending every line with
// a flush amounts to. Numbers are converted with std::to_chars: the same
// bytes that a stream in the classic locale gives (floating values in
// scientific mode with the writer's precision), whatever the host's locale,
// without the stream's formatting machinery for every value.
class ZqLineWriter {
 public:
  // `line` is scratch space that the caller may keep between writers, so
  // that composing lines costs no allocation once it has grown.
  ZqLineWriter(ZqReplacementFile& file, std::string& line, int precision);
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

  // Appends the line feed and writes the line.
  void EndLine();

 private:
  ZqReplacementFile& file;
  std::string& line;
  int precision;
};

#endif
