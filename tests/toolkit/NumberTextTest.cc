// Every reader of the project takes numbers through one unit; these cases are
// the rules that the text files, the catalogue file, the moments file and the
// tool's arguments all follow.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "ZqNumberText.hh"

namespace {

// The description becomes part of the test's name, so it must stay distinct from the others once
// its blanks are replaced.
struct RealCase {
  const char* description;
  std::string word;
  std::optional<double> expected;  // nullopt: unreadable; NaN: read as NaN
};

class ReadRealTest : public testing::TestWithParam<RealCase> {};

TEST_P(ReadRealTest, ReadsTheWholeWordOrNothing) {
  const RealCase& c = GetParam();
  const std::optional<double> value = ZqNumberText::ReadReal(c.word);
  // Fatal on a mismatch, because the lines below dereference both optionals after testing only the
  // expected one.
  ASSERT_EQ(value.has_value(), c.expected.has_value()) << "'" << c.word << "'";
  if (!c.expected) return;
  // NaN compares unequal even to itself, so it needs its own check.
  if (std::isnan(*c.expected)) {
    EXPECT_TRUE(std::isnan(*value));
  } else {
    EXPECT_EQ(*value, *c.expected);
    // -0.0 == 0.0 holds, so only the sign bit shows that "-0" kept its sign.
    EXPECT_EQ(std::signbit(*value), std::signbit(*c.expected));
  }
}

// Within this namespace the name hides the nan function of <cmath>.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// The hexadecimal word 0x1.8p3 is 1.5 times 2 to the power 3, so 12. 4.9e-324 is subnormal but not
// zero and is kept, while 1e-999 would round to zero and is refused, as is 1e999, which exceeds
// the largest double. Blanks and carriage returns are not trimmed, so a reader has to split its
// words before calling.
INSTANTIATE_TEST_SUITE_P(
    Words, ReadRealTest,
    testing::Values(RealCase{"plain decimal", "139.57039", 139.57039},
                    RealCase{"exponent", "1.3957039e-01", 0.13957039},
                    RealCase{"plus sign", "+1.5", 1.5},
                    RealCase{"minus sign", "-1.5", -1.5},
                    RealCase{"negative zero", "-0", -0.0},
                    RealCase{"two signs", "+-1", std::nullopt},
                    RealCase{"sign alone", "-", std::nullopt},
                    RealCase{"leading point", ".5", 0.5},
                    RealCase{"trailing point", "1.", 1.0},
                    RealCase{"hexadecimal", "0x1.8p3", 12.0},
                    RealCase{"negative hexadecimal", "-0x1p-1", -0.5},
                    RealCase{"hexadecimal prefix alone", "0x", std::nullopt},
                    RealCase{"infinity", "inf", inf},
                    RealCase{"negative infinity spelled out", "-Infinity", -inf},
                    RealCase{"not a number", "nan", nan},
                    RealCase{"subnormal", "4.9e-324", 4.9e-324},
                    RealCase{"overflow", "1e999", std::nullopt},
                    RealCase{"underflow to zero", "1e-999", std::nullopt},
                    RealCase{"trailing garbage", "12abc", std::nullopt},
                    RealCase{"decimal comma", "139,57", std::nullopt},
                    RealCase{"leading blank", " 1", std::nullopt},
                    RealCase{"trailing carriage return", "1\r", std::nullopt},
                    RealCase{"empty", "", std::nullopt}),
    [](const testing::TestParamInfo<RealCase>& info) {
      std::string name = info.param.description;
      // GoogleTest accepts only letters, digits and underscores in these names, so "plain decimal"
      // becomes "plain_decimal". The cast is needed because isalnum is undefined for negative char
      // values.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(ReadIntegerTest, TakesDecimalWordsWithinRangeOnly) {
  EXPECT_EQ(ZqNumberText::ReadInteger("211"), 211);
  EXPECT_EQ(ZqNumberText::ReadInteger("+1"), 1);
  EXPECT_EQ(ZqNumberText::ReadInteger("-211"), -211);
  EXPECT_EQ(ZqNumberText::ReadInteger("2147483647"), 2147483647);
  // One above the largest 32-bit int gives none instead of a wrapped or clamped value.
  EXPECT_EQ(ZqNumberText::ReadInteger("2147483648"), std::nullopt);
  EXPECT_EQ(ZqNumberText::ReadInteger("1.0"), std::nullopt);
  // ReadReal takes hexadecimal words, but integers are decimal only.
  EXPECT_EQ(ZqNumberText::ReadInteger("0x10"), std::nullopt);
  EXPECT_EQ(ZqNumberText::ReadInteger("+-1"), std::nullopt);
  EXPECT_EQ(ZqNumberText::ReadInteger(""), std::nullopt);
}

TEST(NumberTextTest, WritesWhatItReadsBackExactly) {
  // 0.1 + 0.2 is 0.30000000000000004, which needs all 17 significant digits to read back as the
  // same double; 1e-310 is subnormal.
  for (const double value : {139.57039, 0.1 + 0.2, -0.0, 1e-310, 878318597411.26}) {
    EXPECT_EQ(ZqNumberText::ReadReal(ZqNumberText::WriteReal(value)), value);
  }
  // The second argument counts significant digits, so the zero before the point is not one of the
  // eight.
  EXPECT_EQ(ZqNumberText::WriteReal(0.13957039, 8), "0.13957039");
}

// A host program may set any locale; a comma as decimal separator must change
// nothing in what the project reads or writes.
TEST(NumberTextTest, IgnoresTheHostLocale) {
  // setlocale gives null for a locale that is not installed, and the name differs between systems,
  // hence two attempts before the test is skipped.
  const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  if (german == nullptr) german = std::setlocale(LC_NUMERIC, "de_DE");
  if (german == nullptr) GTEST_SKIP() << "no German locale installed; test skipped";
  // The checks are non-fatal, so a failure still reaches the line that restores the locale.
  EXPECT_EQ(ZqNumberText::ReadReal("139.57039"), 139.57039);
  // strtod under this locale would take the comma as the separator and accept the word.
  EXPECT_EQ(ZqNumberText::ReadReal("139,57039"), std::nullopt);
  EXPECT_EQ(ZqNumberText::WriteReal(139.57039, 8), "139.57039");
  // The locale belongs to the whole process, so later tests would otherwise run with the German
  // one.
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
