#include "ZqLineWriter.hh"

#include <charconv>

namespace {

// Room for the longest scientific form at the precisions the pages use:
// sign, digit, point, digits, "e", exponent sign and three exponent digits.
constexpr int longestPrecision = 40;
constexpr std::size_t numberRoom = longestPrecision + 10;

}  // namespace

ZqLineWriter::ZqLineWriter(std::ostream& out, std::string& line, int precision)
    : out(out), line(line), precision(precision < longestPrecision ? precision : longestPrecision) {
  line.clear();
}

ZqLineWriter& ZqLineWriter::operator<<(int value) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  line.append(digits, result.ptr);
  return *this;
}

ZqLineWriter& ZqLineWriter::operator<<(double value) {
  char text[numberRoom];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, precision);
  line.append(text, result.ptr);
  return *this;
}

void ZqLineWriter::EndLine() {
  line.push_back('\n');
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
  out.flush();
  line.clear();
}

void ZqOpenForLines(std::ofstream& out, const std::string& path, std::string& streamBuffer) {
  // Lines shorter than this pass through the buffer; the stream hands a
  // longer line to the file together with the buffered part, still in one
  // system call.
  constexpr std::size_t bufferSize = 4096;
  if (streamBuffer.size() < bufferSize) streamBuffer.resize(bufferSize);
  out.clear();
  out.rdbuf()->pubsetbuf(streamBuffer.data(), static_cast<std::streamsize>(streamBuffer.size()));
  out.open(path, std::ios::out | std::ios::trunc);
}
