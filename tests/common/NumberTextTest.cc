// Every reader of the project takes numbers through one unit; these cases are
// the rules that the text files, the catalogue file, the moments file and the
// tool's arguments all follow.

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ZqNumberText.hh"
#include "ZqTestSupport.hh"

namespace {

struct RealCase {
  const char* description;
  std::string word;
  std::optional<double> expected;  // nullopt: unreadable; NaN: read as NaN
};

class ReadRealTest : public testing::TestWithParam<RealCase> {};

TEST_P(ReadRealTest, ReadsTheWholeWordOrNothing) {
  const RealCase& c = GetParam();
  const std::optional<double> value = ZqNumberText::ReadReal(c.word);
  ASSERT_EQ(value.has_value(), c.expected.has_value()) << "'" << c.word << "'";
  if (!c.expected) return;
  if (std::isnan(*c.expected)) {
    EXPECT_TRUE(std::isnan(*value));
  } else {
    EXPECT_EQ(*value, *c.expected);
    EXPECT_EQ(std::signbit(*value), std::signbit(*c.expected));
  }
}

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Words, ReadRealTest,
    testing::Values(
        RealCase{"plain decimal", "139.57039", 139.57039},
        RealCase{"exponent", "1.3957039e-01", 0.13957039}, RealCase{"plus sign", "+1.5", 1.5},
        RealCase{"minus sign", "-1.5", -1.5}, RealCase{"negative zero", "-0", -0.0},
        RealCase{"two signs", "+-1", std::nullopt}, RealCase{"sign alone", "-", std::nullopt},
        RealCase{"leading point", ".5", 0.5}, RealCase{"trailing point", "1.", 1.0},
        RealCase{"more digits than 64 bits hold", "12345678901234567890123.45678",
                 12345678901234567890123.45678},
        RealCase{"hexadecimal", "0x1.8p3", 12.0}, RealCase{"negative hexadecimal", "-0x1p-1", -0.5},
        RealCase{"hexadecimal prefix alone", "0x", std::nullopt},
        RealCase{"hexadecimal prefix before inf", "0xinf", std::nullopt},
        RealCase{"hexadecimal prefix before nan", "-0xnan", std::nullopt},
        RealCase{"infinity", "inf", inf},
        RealCase{"negative infinity spelled out", "-Infinity", -inf},
        RealCase{"not a number", "nan", nan}, RealCase{"subnormal", "4.9e-324", 4.9e-324},
        RealCase{"overflow", "1e999", std::nullopt},
        RealCase{"underflow to zero", "1e-999", std::nullopt},
        RealCase{"trailing garbage", "12abc", std::nullopt},
        RealCase{"decimal comma", "139,57", std::nullopt},
        RealCase{"leading blank", " 1", std::nullopt},
        RealCase{"trailing carriage return", "1\r", std::nullopt},
        RealCase{"empty", "", std::nullopt}),
    zqtest::NamedByDescription());

TEST(ReadIntegerTest, TakesDecimalWordsWithinRangeOnly) {
  EXPECT_EQ(ZqNumberText::ReadInteger("211"), 211);
  EXPECT_EQ(ZqNumberText::ReadInteger("+1"), 1);
  EXPECT_EQ(ZqNumberText::ReadInteger("-211"), -211);
  EXPECT_EQ(ZqNumberText::ReadInteger("2147483647"), 2147483647);
  EXPECT_EQ(ZqNumberText::ReadInteger("2147483648"), std::nullopt);
  EXPECT_EQ(ZqNumberText::ReadInteger("1.0"), std::nullopt);
  EXPECT_EQ(ZqNumberText::ReadInteger("0x10"), std::nullopt);
  EXPECT_EQ(ZqNumberText::ReadInteger("+-1"), std::nullopt);
  EXPECT_EQ(ZqNumberText::ReadInteger(""), std::nullopt);
}

TEST(NumberTextTest, WritesWhatItReadsBackExactly) {
  for (const double value : {139.57039, 0.1 + 0.2, -0.0, 1e-310, 878318597411.26}) {
    EXPECT_EQ(ZqNumberText::ReadReal(ZqNumberText::WriteReal(value)), value);
  }
  EXPECT_EQ(ZqNumberText::WriteReal(0.13957039, 8), "0.13957039");
  EXPECT_EQ(ZqNumberText::WriteInteger(-1000020040), "-1000020040");
  EXPECT_EQ(ZqNumberText::ReadInteger(ZqNumberText::WriteInteger(-2147483647 - 1)),
            -2147483647 - 1);
}

// A host program may set any locale; a comma as decimal separator must change
// nothing in what the project reads or writes.
TEST(NumberTextTest, IgnoresTheHostLocale) {
  const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  if (german == nullptr) german = std::setlocale(LC_NUMERIC, "de_DE");
  if (german == nullptr) GTEST_SKIP() << "no German locale installed; test skipped";
  EXPECT_EQ(ZqNumberText::ReadReal("139.57039"), 139.57039);
  EXPECT_EQ(ZqNumberText::ReadReal("139,57039"), std::nullopt);
  EXPECT_EQ(ZqNumberText::WriteReal(139.57039, 8), "139.57039");
  std::setlocale(LC_NUMERIC, "C");
}

// The files and pages are compared byte for byte with what printf gives, so
// the fixed-precision form must agree with snprintf on every value: ties,
// carries into the next power of ten, the ends of the range, subnormals.
std::string Printed(double value, int precision) {
  char text[512];
  std::snprintf(text, sizeof text, "%.*e", precision, value);
  return text;
}

std::string Scientific(double value, int precision) {
  char text[ZqNumberText::scientificRoom];
  return std::string(text, ZqNumberText::WriteScientific(text, value, precision));
}

TEST(WriteScientificTest, AgreesWithPrintfOnEdgeValues) {
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                -1.0,
                                0.5,
                                2.5,
                                1.25,
                                0.125,
                                9.5,
                                12345678.5,
                                12345679.5,
                                1234567.25,
                                99999999.5,
                                9999999.5,
                                999999.95,
                                9.9999999e99,
                                9.99999995,
                                9.999999949999999,
                                1e100,
                                1e-100,
                                139.57039,
                                0.13957039,
                                2.6033e-8,
                                8.43e-17,
                                6.582119569e-13,
                                1.0 / 3.0,
                                2.0 / 3.0,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                -std::numeric_limits<double>::denorm_min(),
                                std::nextafter(std::numeric_limits<double>::min(), 0.0),
                                4.9406564584124654e-324 * 3,
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(),
                                -std::numeric_limits<double>::quiet_NaN()};
  // Every power of ten, its neighbours, and the values halfway in the last
  // digit at seven and six places.
  for (int exponent = -323; exponent <= 308; ++exponent) {
    const double power = std::pow(10.0, exponent);
    values.insert(values.end(), {power, std::nextafter(power, 0.0),
                                 std::nextafter(power, std::numeric_limits<double>::infinity()),
                                 power * 9.99999995, power * 9.9999995, power * 1.00000005,
                                 power * 5.0, power * 0.5});
  }
  for (int exponent = -1074; exponent <= 1023; exponent += 7)
    values.push_back(std::ldexp(1.0, exponent));
  for (const double value : values) {
    for (int precision = 0; precision <= 12; ++precision) {
      ASSERT_EQ(Scientific(value, precision), Printed(value, precision))
          << "value " << std::hexfloat << value << ", precision " << precision;
    }
    ASSERT_EQ(Scientific(value, ZqNumberText::maximumPrecision),
              Printed(value, ZqNumberText::maximumPrecision));
  }
  EXPECT_EQ(Scientific(1.5, -1), Printed(1.5, 6));
}

TEST(WriteScientificTest, AgreesWithPrintfOnAMillionRandomDoubles) {
  std::mt19937_64 random(20240615);
  std::uniform_real_distribution<double> everyday(-2000.0, 2000.0);
  for (int i = 0; i < 1000000; ++i) {
    // Half of them any bit pattern, so every exponent is met; half values
    // of the size that masses, charges and ratios have.
    const std::uint64_t bits = random();
    const double value = i % 2 == 0 ? std::bit_cast<double>(bits) : everyday(random);
    for (const int precision : {7, 6}) {
      const std::string mine = Scientific(value, precision);
      if (mine != Printed(value, precision)) {
        FAIL() << "value " << std::hexfloat << value << ", precision " << precision << ": " << mine
               << " against " << Printed(value, precision);
      }
    }
  }
}

// Plain decimal words, the most common kind by far, take a short path of
// their own; it must give strtod's value bit for bit, whatever the number of
// digits, the place of the point and the exponent.
TEST(ReadRealTest, PlainDecimalsReadAsStrtodReadsThem) {
  std::mt19937_64 random(77);
  for (int i = 0; i < 200000; ++i) {
    std::string word = random() % 4 == 0 ? "-" : (random() % 8 == 0 ? "+" : "");
    const int digits = 1 + static_cast<int>(random() % 18);
    const int point = static_cast<int>(random() % (digits + 2)) - 1;  // -1: no point
    for (int d = 0; d < digits; ++d) {
      if (d == point) word += '.';
      word += static_cast<char>('0' + random() % 10);
    }
    if (point == digits) word += '.';
    if (random() % 3 != 0) {
      word += random() % 2 ? 'e' : 'E';
      // Mostly near 1, some reaching the ends of the range of a double.
      const int exponent = random() % 4 != 0 ? static_cast<int>(random() % 81) - 40
                                             : static_cast<int>(random() % 640) - 320;
      word += (exponent < 0 ? "-" : (random() % 2 ? "+" : "")) + std::to_string(std::abs(exponent));
    }
    errno = 0;
    const double expected = std::strtod(word.c_str(), nullptr);
    const bool outOfRange = errno == ERANGE && (expected == 0.0 || std::isinf(expected));
    const std::optional<double> read = ZqNumberText::ReadReal(word);
    ASSERT_EQ(read.has_value(), !outOfRange) << word;
    if (!read) continue;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(expected)) << word;
  }
  // Up to nineteen digits, every exponent of the range of a double.
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t digits = random() % (i % 2 == 0 ? 1000000000000000 : 10000000000000000000u);
    const std::string word =
        std::to_string(digits) + "e" + std::to_string(static_cast<int>(random() % 660) - 340);
    errno = 0;
    const double expected = std::strtod(word.c_str(), nullptr);
    const std::optional<double> read = ZqNumberText::ReadReal(word);
    if (errno == ERANGE && (expected == 0.0 || std::isinf(expected))) {
      ASSERT_FALSE(read.has_value()) << word;
      continue;
    }
    ASSERT_TRUE(read.has_value()) << word;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(expected)) << word;
  }
  // What the catalogue file holds: "%.17g" of any double.
  for (int i = 0; i < 200000; ++i) {
    const double value = std::bit_cast<double>(random());
    if (!std::isfinite(value)) continue;
    char word[64];
    std::snprintf(word, sizeof word, "%.17g", value);
    const std::optional<double> read = ZqNumberText::ReadReal(word);
    if (!read) {
      ASSERT_LT(std::fabs(value), 1e-300) << word << " is unreadable";
      continue;
    }
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(value)) << word;
  }
  // What the files hold reads back as strtod reads it.
  for (int i = 0; i < 200000; ++i) {
    const double value = std::bit_cast<double>(random());
    if (!std::isfinite(value) || value == 0.0) continue;
    const std::string word = Scientific(value, 7);
    const std::optional<double> read = ZqNumberText::ReadReal(word);
    if (!read) {
      ASSERT_LT(std::fabs(value), 1e-300) << word << " is unreadable";
      continue;
    }
    ASSERT_EQ(*read, std::strtod(word.c_str(), nullptr)) << word;
  }
}

}  // namespace
