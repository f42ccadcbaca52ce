#ifndef ZQ_NUMBER_TEXT_HH
#define ZQ_NUMBER_TEXT_HH

#include <optional>
#include <string_view>

#include "ZqString.hh"
#include "ZqToolkitExport.hh"

// Numbers as the project reads and writes them in text: the one place that
// decides what a number looks like, so that every file format and every
// argument follows the same rules, whatever the host's locale.
//
// A real is a word that is a number as a whole, as strtod in the C locale
// reads it: an optional sign, then a decimal or hexadecimal ("0x1.8p3")
// number, "inf", "infinity" or "nan" in any letter case. A word whose value
// overflows, or underflows to zero, is not a real; subnormal values are.
// An integer is an optional sign followed by decimal digits, within the range
// of the type. Leading or trailing blanks are not part of a number.
class ZQTOOLKIT_API ZqNumberText {
 public:
  // The characters that separate words in every text the project reads.
  static constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  }

  static std::optional<double> ReadReal(std::string_view word);
  static std::optional<int> ReadInteger(std::string_view word);

  // The value as "%.17g" writes it, which reads back to the same double.
  static ZqString WriteReal(double value);
  // The value as "%.<digits>g" writes it.
  static ZqString WriteReal(double value, int significantDigits);
};

#endif
