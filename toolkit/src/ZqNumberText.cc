/*
 * Converts between text and numbers through from_chars and to_chars, so the host's locale has no
 * effect. The readers drop one leading plus and return nullopt unless the whole word is a number
 * in range. WriteReal uses the general format.
 */
#include "ZqNumberText.hh"

#include <charconv>
#include <system_error>

namespace {

// from_chars takes no plus sign, so one is dropped here; a second sign after
// it must still make the word unreadable.
std::string_view WithoutPlus(std::string_view word) {
  // "+5" becomes "5", while "+-5" keeps its plus and from_chars then refuses it.
  if (word.size() > 1 && word.front() == '+' && word[1] != '+' && word[1] != '-') {
    word.remove_prefix(1);
  }
  return word;
}

bool StartsHexadecimal(std::string_view digits) {
  return digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
}

}  // namespace

std::optional<double> ZqNumberText::ReadReal(std::string_view word) {
  word = WithoutPlus(word);
  if (word.empty()) return std::nullopt;
  const bool negative = word.front() == '-';
  std::string_view digits = negative ? word.substr(1) : word;
  std::chars_format format = std::chars_format::general;
  if (StartsHexadecimal(digits)) {
    // from_chars reads hexadecimal without its prefix and without a sign.
    digits.remove_prefix(2);
    format = std::chars_format::hex;
    // from_chars would accept a minus here, so "0x-5" has to be refused by hand.
    if (digits.empty() || digits.front() == '-' || digits.front() == '+') return std::nullopt;
  } else {
    digits = word;
  }
  double value = 0.0;
  const char* const last = digits.data() + digits.size();
  const auto [end, error] = std::from_chars(digits.data(), last, value, format);
  if (error != std::errc() || end != last) return std::nullopt;
  // For "-0x10" the digits 10 were read as 16, and the sign is put back here to give -16; decimal
  // words kept theirs.
  return format == std::chars_format::hex && negative ? -value : value;
}

std::optional<int> ZqNumberText::ReadInteger(std::string_view word) {
  word = WithoutPlus(word);
  int value = 0;
  const char* const last = word.data() + word.size();
  const auto [end, error] = std::from_chars(word.data(), last, value);
  if (word.empty() || error != std::errc() || end != last) return std::nullopt;
  return value;
}

// 17 significant digits are enough for any finite double to read back unchanged.
ZqString ZqNumberText::WriteReal(double value) { return WriteReal(value, 17); }

ZqString ZqNumberText::WriteReal(double value, int significantDigits) {
  char text[64];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, significantDigits);
  // Text too long for the 64-character buffer gives an empty string.
  return error == std::errc() ? ZqString(text, end) : ZqString();
}
