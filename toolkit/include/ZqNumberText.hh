#ifndef ZQ_NUMBER_TEXT_HH
#define ZQ_NUMBER_TEXT_HH

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "ZqString.hh"
#include "ZqToolkitExport.hh"

/// Numbers as the project reads and writes them in text: the one place that
/// decides what a number looks like, so that every file format and every
/// argument follows the same rules, whatever the host's locale.
///
/// A real is a word that is a number as a whole, as strtod in the C locale
/// reads it: an optional sign, then a decimal or hexadecimal ("0x1.8p3")
/// number, "inf", "infinity" or "nan" in any letter case. A word whose value
/// overflows, or underflows to zero, is not a real; subnormal values are.
/// An integer is an optional sign followed by decimal digits, within the range
/// of the type. Leading or trailing blanks are not part of a number.
class ZQTOOLKIT_API ZqNumberText {
 public:
  /// The characters that separate words in every text the project reads.
  static constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  }

  /// The word's value as a real, or none when the word is not one.
  static std::optional<double> ReadReal(std::string_view word);
  /// The word's value as an `int`, or none when the word is not one.
  static std::optional<int> ReadInteger(std::string_view word);

  /// For readers that take numbers where they stand in a buffer: when the
  /// text from `begin` on starts with a plain decimal number (an optional
  /// sign, digits with an optional point, an optional exponent) of at most
  /// 19 digits, stores its value in `value` and gives the end of the number.
  /// The value is the one ReadReal gives for the word the number forms; a
  /// word is that number when a blank or the end of the text follows. Null
  /// for any other text, and for the rare number whose rounding the short
  /// path leaves open (an exact tie, a value outside the normal range):
  /// ReadReal then decides.
  static const char* ReadPlainReal(const char* begin, const char* end, double& value);
  /// For readers that have taken a number's decimal digits themselves:
  /// stores `digits` times ten to the power `scale`, correctly rounded, in
  /// `value`. False, and `value` untouched, for the rare value whose
  /// rounding the short path leaves open and for values outside the normal
  /// range: ReadReal of the word then decides.
  static bool ScaleDecimal(std::uint64_t digits, int scale, double& value) {
    // Where both operands are exact, one product or quotient is correctly
    // rounded; that covers nearly every number a property file holds, and
    // is kept inline for the readers that take numbers where they stand.
    if (digits <= (std::uint64_t{1} << 53) && scale >= -22 && scale <= 22) {
      const auto magnitude = static_cast<double>(digits);
      value = scale >= 0 ? magnitude * exactPowersOfTen[scale] : magnitude / exactPowersOfTen[-scale];
      return true;
    }
    return ScaleDecimalFar(digits, scale, value);
  }
  /// For readers that have taken the written form "D.DDDDDDD" themselves:
  /// the eight digits of the nine bytes at `at`, a digit, the point and
  /// seven digits, as one number (123456789 for "1.2345678"); none when the
  /// bytes are not that form, and on hosts that do not keep the lowest byte
  /// first. The nine bytes must be readable.
  static std::optional<std::uint32_t> EightDigitsAroundThePoint(const char* at) {
    if constexpr (std::endian::native != std::endian::little) return std::nullopt;
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, at + 1, sizeof bytes);  // ".DDDDDDD", first byte lowest
    if ((bytes & 0xff) != '.') return std::nullopt;
    bytes = (bytes & ~std::uint64_t{0xff}) | static_cast<unsigned char>(*at);
    return EightDigitsValue(bytes);
  }
  /// Eight digit characters, the first in the lowest byte of `bytes`, as
  /// their value; none when any of them is not a digit.
  static std::optional<std::uint32_t> EightDigitsValue(std::uint64_t bytes) {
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
  /// The same for an optional sign and at most nine decimal digits, which
  /// ReadInteger reads as this value.
  static const char* ReadPlainInteger(const char* begin, const char* end, int& value) {
    const char* at = begin;
    const bool negative = at < end && *at == '-';
    if (at < end && (*at == '-' || *at == '+')) ++at;
    // Nine digits never overflow an int; longer numbers take the full path.
    constexpr int mostDigits = 9;
    const char* const first = at;
    int magnitude = 0;
    for (; at < end && *at >= '0' && *at <= '9'; ++at) {
      if (at - first == mostDigits) return nullptr;
      magnitude = 10 * magnitude + (*at - '0');
    }
    if (at == first) return nullptr;
    value = negative ? -magnitude : magnitude;
    return at;
  }

  /// The value as "%.17g" writes it, which reads back to the same double.
  static ZqString WriteReal(double value);
  /// The value as "%.<digits>g" writes it.
  static ZqString WriteReal(double value, int significantDigits);
  /// The value in decimal, as "%d" writes it, with no digit grouping.
  static ZqString WriteInteger(long long value);

  /// The value as "%.<precision>e" writes it in the C locale ("%.7e" for the
  /// property files and particle pages, "%e" for the index page): a sign for
  /// negative values, one digit, a point and `precision` digits (no point for
  /// precision 0), "e", the exponent's sign and at least two exponent digits;
  /// nan and inf as printf gives them. Writes into `out`, which has room for
  /// scientificRoom characters, and returns the end of what it wrote; no
  /// terminating NUL. A precision below 0 counts as 6 (as for printf), one
  /// above maximumPrecision as maximumPrecision.
  ///
  /// Precisions up to 9 are composed with one 64-bit product against a table
  /// of powers of ten; where that product cannot settle the rounding (a value
  /// within a hair of half a unit in the last place, such as an exact tie),
  /// and for larger precisions, the digits come from the exact conversion.
  /// Every result is the correctly rounded one either way.
  static constexpr int maximumPrecision = 40;
  static constexpr std::size_t scientificRoom = maximumPrecision + 10;
  static char* WriteScientific(char* out, double value, int precision);

 private:
  // Powers of ten that a double holds exactly.
  static constexpr double exactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  // ScaleDecimal for every other power or digit count.
  static bool ScaleDecimalFar(std::uint64_t digits, int scale, double& value);
};

#endif
