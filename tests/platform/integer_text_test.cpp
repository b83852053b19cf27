/*
 * Runs each text through TryStrToInt and TryStrToInt64 to check which widths accept it and what
 * value results, then checks the raising StrToInt forms and their message.
 */
#include "platform/integer_text.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/exceptions.h"

namespace vorlanth {
namespace {

// An empty optional means the conversion at that width must fail.
struct IntegerCase {
  const char* text;
  std::optional<std::int32_t> as32;
  std::optional<std::int64_t> as64;
};

// Lets a failing case print as its quoted text.
void PrintTo(const IntegerCase& c, std::ostream* os) { *os << "\"" << c.text << "\""; }

class IntegerTextTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerTextTest, ConvertsWithinTheTargetWidth) {
  const auto& c = GetParam();
  // The sentinel is only compared when the conversion succeeds.
  std::int32_t value32 = -7;
  EXPECT_EQ(TryStrToInt(c.text, value32), c.as32.has_value());
  if (c.as32) {
    EXPECT_EQ(value32, *c.as32);
  }
  std::int64_t value64 = -7;
  EXPECT_EQ(TryStrToInt64(c.text, value64), c.as64.has_value());
  if (c.as64) {
    EXPECT_EQ(value64, *c.as64);
  }
}

constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

// Leading spaces are allowed, but trailing spaces and tabs are not. A sign may come before a $, x,
// X, 0x or 0X hex prefix. $80000000 fails at 32 bits instead of wrapping, the minimum of each
// width is reached exactly, and one past the 64-bit maximum fails.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntegerTextTest,
    ::testing::Values(
        IntegerCase{"0", 0, 0}, IntegerCase{"007", 7, 7}, IntegerCase{"   42", 42, 42}, IntegerCase{"+7", 7, 7},
        IntegerCase{"-15", -15, -15}, IntegerCase{"-2147483648", -2147483647 - 1, -2147483648LL},
        IntegerCase{"2147483647", 2147483647, 2147483647LL}, IntegerCase{"2147483648", std::nullopt, 2147483648LL},
        IntegerCase{"-2147483649", std::nullopt, -2147483649LL}, IntegerCase{"$FF", 255, 255},
        IntegerCase{"xff", 255, 255}, IntegerCase{"X10", 16, 16}, IntegerCase{"0x1a", 26, 26},
        IntegerCase{"0X1A", 26, 26}, IntegerCase{"-$10", -16, -16},
        IntegerCase{" +0x7FFFFFFF", 2147483647, 2147483647LL}, IntegerCase{"$80000000", std::nullopt, 2147483648LL},
        IntegerCase{"9223372036854775807", std::nullopt, std::numeric_limits<std::int64_t>::max()},
        IntegerCase{"-9223372036854775808", std::nullopt, kMin64},
        IntegerCase{"9223372036854775808", std::nullopt, std::nullopt},
        IntegerCase{"$FFFFFFFFFFFFFFFF", std::nullopt, std::nullopt},
        IntegerCase{"99999999999999999999999", std::nullopt, std::nullopt}, IntegerCase{"", std::nullopt, std::nullopt},
        IntegerCase{"   ", std::nullopt, std::nullopt}, IntegerCase{"-", std::nullopt, std::nullopt},
        IntegerCase{"$", std::nullopt, std::nullopt}, IntegerCase{"0x", std::nullopt, std::nullopt},
        IntegerCase{"12 ", std::nullopt, std::nullopt}, IntegerCase{"1a", std::nullopt, std::nullopt},
        IntegerCase{"0x1g", std::nullopt, std::nullopt}, IntegerCase{"--1", std::nullopt, std::nullopt},
        IntegerCase{"- 1", std::nullopt, std::nullopt}, IntegerCase{"1.5", std::nullopt, std::nullopt},
        IntegerCase{"\t1", std::nullopt, std::nullopt}));

TEST(IntegerText, RaisingFormsNameTheText) {
  EXPECT_EQ(StrToInt(" -12"), -12);
  // $100000000 is 2^32, which fits only the 64-bit form.
  EXPECT_EQ(StrToInt64("$100000000"), 0x100000000LL);
  try {
    StrToInt("abc");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'abc' is not a valid integer value");
  }
  // An exponent is no part of integer text.
  EXPECT_THROW(StrToInt64("1e3"), EConvertError);
}

}  // namespace
}  // namespace vorlanth
