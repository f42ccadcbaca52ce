#ifndef ZQ_NUMBER_TEXT_HH
#define ZQ_NUMBER_TEXT_HH

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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
class ZqNumberText {
 public:
  /// The characters that separate words in every text the project reads.
  static constexpr bool IsBlank(char c) {
    // The blank and the five controls from '\t' to '\r'.
    return c == ' ' || (c >= '\t' && c <= '\r');
  }

  /// The word's value as a real, or none when the word is not one.
  static std::optional<double> ReadReal(std::string_view word);
  /// The word's value as an `int`, or none when the word is not one.
  static std::optional<int> ReadInteger(std::string_view word);

  /// The value as "%.17g" writes it, which reads back to the same double.
  static std::string WriteReal(double value);
  /// The value as "%.<digits>g" writes it.
  static std::string WriteReal(double value, int significantDigits);
  /// The value in decimal, as "%d" writes it, with no digit grouping.
  static std::string WriteInteger(long long value);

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
};

#endif
