#ifndef ZQ_NUMBER_TEXT_HH
#define ZQ_NUMBER_TEXT_HH

#include <cstddef>
#include <cstdint>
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
  static bool ScaleDecimal(std::uint64_t digits, int scale, double& value);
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
};

#endif
