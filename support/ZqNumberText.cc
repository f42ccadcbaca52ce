#include "ZqNumberText.hh"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace {

__extension__ typedef unsigned __int128 UInt128;

// from_chars takes no plus sign, so one is dropped here; a second sign after
// it must still make the word unreadable.
std::string_view WithoutPlus(std::string_view word) {
  if (word.size() > 1 && word.front() == '+' && word[1] != '+' && word[1] != '-') {
    word.remove_prefix(1);
  }
  return word;
}

bool StartsHexadecimal(std::string_view digits) {
  return digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Powers of ten that a double holds exactly.
constexpr double exactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The form in which the text files are written, "D.DDDDDDDe+DD" after an
// optional minus, is most of what is read back; its eight digits and a power
// of ten that a double holds exactly make one product or quotient of exact
// operands, which is correctly rounded, so the value is strtod's. None for
// any other word and for exponents whose power is not exact.
std::optional<double> ReadWrittenForm(std::string_view word) {
  const bool negative = !word.empty() && word.front() == '-';
  if (negative) word.remove_prefix(1);
  if (word.size() != 13 || word[1] != '.' || word[9] != 'e' ||
      (word[10] != '+' && word[10] != '-')) {
    return std::nullopt;
  }
  std::uint32_t digits = 0;
  for (const std::size_t at : {0, 2, 3, 4, 5, 6, 7, 8}) {
    if (!IsDigit(word[at])) return std::nullopt;
    digits = 10 * digits + static_cast<std::uint32_t>(word[at] - '0');
  }
  if (!IsDigit(word[11]) || !IsDigit(word[12])) return std::nullopt;
  const int exponent = 10 * (word[11] - '0') + (word[12] - '0');
  const int scale = (word[10] == '-' ? -exponent : exponent) - 7;
  if (scale < -22 || scale > 22) return std::nullopt;
  const auto magnitude = static_cast<double>(digits);
  const double value =
      scale >= 0 ? magnitude * exactPowersOfTen[scale] : magnitude / exactPowersOfTen[-scale];
  return negative ? -value : value;
}

// Powers of ten 10^q, q from minimumPower to maximumPower, each as a 64-bit
// mantissa rounded down and a binary exponent: 10^q lies in
// [mantissa, mantissa + 1) * 2^exponent, with the mantissa's top bit set.
// That range of q covers every double at precisions 0 to 9.
constexpr int minimumPower = -310;
constexpr int maximumPower = 340;

struct PowerOfTen {
  std::uint64_t mantissa;
  int exponent;
};

// A natural number of up to `limbs` 32-bit limbs, least significant first;
// enough for the table's construction, which runs once.
template <std::size_t limbs>
class Natural {
 public:
  void SetPowerOfTwo(std::size_t power) {
    digits.fill(0);
    digits[power / 32] = std::uint32_t{1} << (power % 32);
  }
  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& digit : digits) {
      carry += std::uint64_t{digit} * factor;
      digit = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
  }
  void DivideBy(std::uint32_t divisor) {  // rounding down
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs; i-- > 0;) {
      const std::uint64_t part = (remainder << 32) | digits[i];
      digits[i] = static_cast<std::uint32_t>(part / divisor);
      remainder = part % divisor;
    }
  }
  int BitLength() const {
    for (std::size_t i = limbs; i-- > 0;) {
      if (digits[i] != 0) return static_cast<int>(32 * i) + std::bit_width(digits[i]);
    }
    return 0;
  }
  // The 64 bits below bit `end` (exclusive), `end` at least 64.
  std::uint64_t Bits(int end) const {
    std::uint64_t value = 0;
    for (int bit = end - 1; bit >= end - 64; --bit) {
      const auto index = static_cast<std::size_t>(bit);
      value = (value << 1) | ((digits[index / 32] >> (index % 32)) & 1u);
    }
    return value;
  }

 private:
  std::array<std::uint32_t, limbs> digits{};
};

using PowerTable = std::array<PowerOfTen, maximumPower - minimumPower + 1>;

PowerTable MakePowerTable() {
  PowerTable table{};
  // 10^340 has 1130 bits; 2^1280 / 10^310 keeps 250 bits of quotient.
  constexpr int scale = 1280;
  Natural<44> number;
  number.SetPowerOfTwo(0);
  for (int q = 0; q <= maximumPower; ++q) {
    if (q > 0) number.MultiplyBy(10);
    const int length = number.BitLength();
    table[static_cast<std::size_t>(q - minimumPower)] =
        length >= 64 ? PowerOfTen{number.Bits(length), length - 64}
                     : PowerOfTen{number.Bits(64) << (64 - length), length - 64};
  }
  number.SetPowerOfTwo(scale);
  for (int q = -1; q >= minimumPower; --q) {
    // floor(floor(2^scale / 10^n) / 10) is floor(2^scale / 10^(n+1)).
    number.DivideBy(10);
    const int length = number.BitLength();
    table[static_cast<std::size_t>(q - minimumPower)] = {number.Bits(length), length - 64 - scale};
  }
  return table;
}

const PowerTable& PowersOfTen() {
  static const PowerTable table = MakePowerTable();
  return table;
}

constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The `count` decimal digits of `value` (which has no more), written
// backwards from `end`.
void WriteDigits(char* end, std::uint64_t value, int count) {
  while (count >= 2) {
    end -= 2;
    std::memcpy(end, digitPairs + 2 * (value % 100), 2);
    value /= 100;
    count -= 2;
  }
  if (count == 1) *--end = static_cast<char>('0' + value % 10);
}

char* WriteMantissaAndExponent(char* out, bool negative, std::uint64_t digits, int precision,
                               int exponent) {
  if (negative) *out++ = '-';
  char text[12];
  WriteDigits(text + precision + 1, digits, precision + 1);
  *out++ = text[0];
  if (precision > 0) {
    *out++ = '.';
    std::memcpy(out, text + 1, static_cast<std::size_t>(precision));
    out += precision;
  }
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  const unsigned magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
  if (magnitude >= 100) {
    *out++ = static_cast<char>('0' + magnitude / 100);
    std::memcpy(out, digitPairs + 2 * (magnitude % 100), 2);
  } else {
    std::memcpy(out, digitPairs + 2 * magnitude, 2);
  }
  return out + 2;
}

constexpr int fastestPrecision = 9;
constexpr std::uint64_t tenTo[] = {1,       10,       100,       1000,       10000,      100000,
                                   1000000, 10000000, 100000000, 1000000000, 10000000000};

// The fast path of WriteScientific for a finite value and a precision of at
// most fastestPrecision; null when the rounding is too close to call.
char* WriteScientificQuickly(char* out, double value, int precision) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0 && mantissa == 0) return WriteMantissaAndExponent(out, negative, 0, precision, 0);
  int binaryExponent = biased == 0 ? -1074 : biased - 1075;
  if (biased != 0) mantissa |= std::uint64_t{1} << 52;
  // value = mantissa * 2^binaryExponent, the mantissa's top bit at bit 63.
  const int shift = std::countl_zero(mantissa);
  mantissa <<= shift;
  binaryExponent -= shift;
  // floor(log10(2^top)) for top = binaryExponent + 63: the decimal exponent,
  // or one less than it.
  int decimalExponent = ((binaryExponent + 63) * 78913) >> 18;
  const std::uint64_t limit = tenTo[precision + 1];
  const PowerTable& powers = PowersOfTen();
  // value * 10^(precision - decimalExponent) lies in [product, product +
  // 2^64) * 2^-drop, since the power's mantissa is short of it by less than
  // one unit; its integer part is the digits, before rounding.
  UInt128 product = 0;
  int drop = 0;
  std::uint64_t digits = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const PowerOfTen& power =
        powers[static_cast<std::size_t>(precision - decimalExponent - minimumPower)];
    product = UInt128{mantissa} * power.mantissa;
    drop = -(binaryExponent + power.exponent);
    if (drop < 66 || drop > 127) return nullptr;
    digits = static_cast<std::uint64_t>(product >> drop);
    if (digits < limit) break;
    ++decimalExponent;
  }
  if (digits >= limit) return nullptr;
  const UInt128 fraction = product & ((UInt128{1} << drop) - 1);
  const UInt128 half = UInt128{1} << (drop - 1);
  const UInt128 uncertainty = UInt128{1} << 64;
  if (fraction > half) {
    ++digits;
  } else if (half - fraction <= uncertainty) {
    return nullptr;
  }
  if (digits == limit) {
    digits /= 10;
    ++decimalExponent;
  }
  return WriteMantissaAndExponent(out, negative, digits, precision, decimalExponent);
}

}  // namespace

std::optional<double> ZqNumberText::ReadReal(std::string_view word) {
  if (const std::optional<double> written = ReadWrittenForm(word)) return written;
  word = WithoutPlus(word);
  if (word.empty()) return std::nullopt;
  const bool negative = word.front() == '-';
  std::string_view digits = negative ? word.substr(1) : word;
  std::chars_format format = std::chars_format::general;
  if (StartsHexadecimal(digits)) {
    // from_chars reads hexadecimal without its prefix and without a sign.
    digits.remove_prefix(2);
    format = std::chars_format::hex;
    // What follows the prefix must be hexadecimal digits: from_chars would
    // also take "inf" or "nan" there, which strtod reads as the "0" alone.
    const char first = digits.empty() ? '\0' : digits.front();
    const bool hexDigit = (first >= '0' && first <= '9') || (first >= 'a' && first <= 'f') ||
                          (first >= 'A' && first <= 'F');
    if (!hexDigit && first != '.') return std::nullopt;
  } else {
    digits = word;
  }
  double value = 0.0;
  const char* const last = digits.data() + digits.size();
  const auto [end, error] = std::from_chars(digits.data(), last, value, format);
  if (error != std::errc() || end != last) return std::nullopt;
  return format == std::chars_format::hex && negative ? -value : value;
}

std::optional<int> ZqNumberText::ReadInteger(std::string_view word) {
  // Up to nine digits, after an optional minus, never overflow an int: the
  // numbers of the text files are read without the general reading's call.
  if (!word.empty() && word.size() <= 10) {
    const bool negative = word.front() == '-';
    const std::size_t first = negative ? 1 : 0;
    if (word.size() > first && word.size() - first <= 9) {
      int magnitude = 0;
      std::size_t at = first;
      for (; at < word.size() && IsDigit(word[at]); ++at)
        magnitude = 10 * magnitude + (word[at] - '0');
      if (at == word.size()) return negative ? -magnitude : magnitude;
    }
  }
  word = WithoutPlus(word);
  int value = 0;
  const char* const last = word.data() + word.size();
  const auto [end, error] = std::from_chars(word.data(), last, value);
  if (word.empty() || error != std::errc() || end != last) return std::nullopt;
  return value;
}

std::string ZqNumberText::WriteReal(double value) { return WriteReal(value, 17); }

std::string ZqNumberText::WriteReal(double value, int significantDigits) {
  char text[64];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, significantDigits);
  return error == std::errc() ? std::string(text, end) : std::string();
}

char* ZqNumberText::WriteScientific(char* out, double value, int precision) {
  if (precision < 0) precision = 6;
  if (precision > maximumPrecision) precision = maximumPrecision;
  if (precision <= fastestPrecision && std::isfinite(value)) {
    if (char* end = WriteScientificQuickly(out, value, precision)) return end;
  }
  const auto [end, error] =
      std::to_chars(out, out + scientificRoom, value, std::chars_format::scientific, precision);
  return error == std::errc() ? end : out;
}

std::string ZqNumberText::WriteInteger(long long value) {
  char text[24];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string();
}
