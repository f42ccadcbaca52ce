#ifndef ZQ_PROPERTY_FILE_TOKENS_HH
#define ZQ_PROPERTY_FILE_TOKENS_HH

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "ZqNumberText.hh"

// Reads an open file word by word, words being separated by white space, out
// of one buffer: the file is taken in large pieces and words are views into
// them, so that no word costs a string of its own.
//
// The numbers as the text reporter writes them (integers of a few digits,
// reals in the form "D.DDDDDDDe+DD", each followed by a blank) are read
// inline, in one pass over their bytes; any other word takes the general
// path, which would give the same value for those and decides every other.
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
  bool ReadReal(double& value) {
    if (ReadWrittenReal(value)) return true;
    // A variable of its own for the general path, so that the caller's
    // stays in a register.
    double read = 0;
    if (!ReadAnyReal(read)) return false;
    value = read;
    return true;
  }
  bool ReadInteger(int& value) {
    if (ReadShortInteger(value)) return true;
    int read = 0;
    if (!ReadAnyInteger(read)) return false;
    value = read;
    return true;
  }
  // Passes over the rest of the current line, its line feed included.
  void SkipLine();

 private:
  // The first byte at or after `position` that is not a blank, within what
  // was read so far.
  std::size_t WordStart() const {
    const char* const data = buffer.data();
    std::size_t at = position;
    while (at < filled && ZqNumberText::IsBlank(data[at])) ++at;
    return at;
  }
  // Whether a word that ends before `end` ends inside what was read: a blank
  // follows it there.
  bool EndsInBuffer(std::size_t end) const {
    return end < filled && ZqNumberText::IsBlank(buffer.data()[end]);
  }

  // An optional minus and one to nine digits, which never overflow an int,
  // followed by a blank.
  bool ReadShortInteger(int& value) {
    const char* const data = buffer.data();
    std::size_t at = WordStart();
    const bool negative = at < filled && data[at] == '-';
    if (negative) ++at;
    const std::size_t first = at;
    unsigned magnitude = 0;
    for (; at < filled && at - first < 9; ++at) {
      const unsigned digit = static_cast<unsigned char>(data[at]) - unsigned{'0'};
      if (digit > 9) break;
      magnitude = 10 * magnitude + digit;
    }
    if (at == first || !EndsInBuffer(at)) return false;
    value = negative ? -static_cast<int>(magnitude) : static_cast<int>(magnitude);
    position = at;
    return true;
  }

  // "D.DDDDDDDe+DD" or "D.DDDDDDDe-DD", optionally after a minus and
  // followed by a blank. Where a double holds the power of ten exactly, one
  // correctly rounded product or quotient of exact operands is the value
  // strtod gives; other powers are scaled as ZqNumberText does. Other
  // words, and the rare value whose rounding that leaves open, go the
  // general way.
  bool ReadWrittenReal(double& value) {
    const char* const data = buffer.data();
    std::size_t at = WordStart();
    const bool negative = at < filled && data[at] == '-';
    if (negative) ++at;
    constexpr std::size_t length = 13;
    if (at + length >= filled) return false;
    const char* const word = data + at;
    if (word[9] != 'e' || (word[10] != '+' && word[10] != '-') ||
        !ZqNumberText::IsBlank(word[length])) {
      return false;
    }
    const unsigned high = static_cast<unsigned char>(word[11]) - unsigned{'0'};
    const unsigned low = static_cast<unsigned char>(word[12]) - unsigned{'0'};
    if (high > 9 || low > 9) return false;
    const std::optional<std::uint32_t> digits = EightDigitsAroundThePoint(word);
    if (!digits) return false;
    const int exponent = static_cast<int>(10 * high + low);
    const int scale = (word[10] == '-' ? -exponent : exponent) - 7;
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (scale >= -22 && scale <= 22) {
      const auto magnitude = static_cast<double>(*digits);
      value = scale >= 0 ? magnitude * powers[scale] : magnitude / powers[-scale];
    } else if (!ZqNumberText::ScaleDecimal(*digits, scale, value)) {
      return false;
    }
    if (negative) value = -value;
    position = at + length;
    return true;
  }

  // The eight digits of "D.DDDDDDD" at `at`, as one number, read eight bytes
  // at a time; none when any of them is not a digit or the point is missing.
  static std::optional<std::uint32_t> EightDigitsAroundThePoint(const char* at) {
    if constexpr (std::endian::native != std::endian::little) return std::nullopt;
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, at + 1, sizeof bytes);  // ".DDDDDDD", first byte lowest
    if ((bytes & 0xff) != '.') return std::nullopt;
    bytes = (bytes & ~std::uint64_t{0xff}) | static_cast<unsigned char>(*at);
    // Every byte a digit: none below '0', none above '9'.
    if ((((bytes + 0x4646464646464646) | (bytes - 0x3030303030303030)) & 0x8080808080808080) !=
        0) {
      return std::nullopt;
    }
    std::uint64_t digits = bytes - 0x3030303030303030;
    digits = (digits * 10 + (digits >> 8)) & 0x00ff00ff00ff00ff;
    digits = (digits * 100 + (digits >> 16)) & 0x0000ffff0000ffff;
    digits = (digits * 10000 + (digits >> 32)) & 0x00000000ffffffff;
    return static_cast<std::uint32_t>(digits);
  }

  bool ReadAnyReal(double& value);
  bool ReadAnyInteger(int& value);
  bool Refill(std::size_t& keep);

  int descriptor;
  std::string& buffer;
  std::size_t position = 0;
  std::size_t filled = 0;
  bool exhausted = false;
};

#endif
