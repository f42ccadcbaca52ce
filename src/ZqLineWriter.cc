#include "ZqLineWriter.hh"

#include <charconv>

#include "ZqReplacementFile.hh"

namespace {

// Room for the longest scientific form at the precisions the pages use:
// sign, digit, point, digits, "e", exponent sign and three exponent digits.
constexpr int longestPrecision = 40;
constexpr std::size_t numberRoom = longestPrecision + 10;

}  // namespace

ZqLineWriter::ZqLineWriter(ZqReplacementFile& file, std::string& line, int precision)
    : file(file),
      line(line),
      precision(precision < longestPrecision ? precision : longestPrecision) {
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
  file.Write(line);
  line.clear();
}
