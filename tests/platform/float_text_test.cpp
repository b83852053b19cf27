/*
 * Checks FloatToStr and StrToFloat: text in general format with fifteen significant digits, the
 * decimal separator taken from explicit or global format settings, which texts parse, and the
 * message of the raising form.
 */
#include "platform/float_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/exceptions.h"

namespace vorlanth {
namespace {

// Switches the global separator to a comma for one test.
class CommaLocale {
 public:
  // Saves the whole global FormatSettings and restores them on destruction, so even a failing test
  // leaves the separator as it found it.
  CommaLocale() : FSaved(FormatSettings) { FormatSettings.DecimalSeparator = ','; }
  ~CommaLocale() { FormatSettings = FSaved; }

 private:
  TFormatSettings FSaved;
};

TEST(FloatText, GeneralFormatKeepsFifteenDigits) {
  struct Case {
    double value;
    const char* text;
  };
  // Fifteen significant digits turn 0.1 + 0.2 into 0.3. Exponent form starts at 1e15 (15 digits
  // still print plainly, 16 do not) and below 1e-5. Negative zero prints as 0.
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {123456789012345, "123456789012345"},
      {1e15, "1E15"},
      {1234567890123456, "1.23456789012346E15"},
      {1e100, "1E100"},
      {0.00001, "0.00001"},
      {0.0001234, "0.0001234"},
      {1.5e-6, "1.5E-6"},
      {-1.25e-7, "-1.25E-7"},
      {static_cast<double>(0.1f), "0.100000001490116"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.text;
}

TEST(FloatText, DecimalSeparatorFollowsTheSettings) {
  // Settings made with just a comma separator refuse a point.
  const TFormatSettings comma{','};
  EXPECT_EQ(FloatToStr(-2.5, comma), "-2,5");
  EXPECT_EQ(FloatToStr(1.5e-6, comma), "1,5E-6");
  double value = 0;
  EXPECT_TRUE(TryStrToFloat("1,5", value, comma));
  EXPECT_EQ(value, 1.5);
  EXPECT_FALSE(TryStrToFloat("1.5", value, comma));

  // Without explicit settings the global FormatSettings apply.
  CommaLocale locale;
  EXPECT_EQ(FloatToStr(0.25), "0,25");
  EXPECT_EQ(StrToFloat("0,25"), 0.25);
}

TEST(FloatText, ParsesSignDigitsSeparatorAndExponent) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // Blanks may surround the number, and either side of the separator may be empty but not both. An
  // exponent needs digits. Overflow, hexadecimal and INF are refused, although FloatToStr writes
  // INF.
  const Case cases[] = {
      {"1.5", 1.5},
      {" -2.5e3 ", -2500},
      {"+.5", 0.5},
      {"5.", 5},
      {"1E-2", 0.01},
      {"007", 7},
      {"1e", std::nullopt},
      {".", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"1.2.3", std::nullopt},
      {"abc", std::nullopt},
      {"1,5", std::nullopt},
      {"- 1", std::nullopt},
      {"1e400", std::nullopt},
      {"0x10", std::nullopt},
      {"INF", std::nullopt},
  };
  for (const auto& c : cases) {
    // A sentinel for the output, which is only compared when the parse succeeds.
    double value = -99;
    EXPECT_EQ(TryStrToFloat(c.text, value), c.value.has_value()) << c.text;
    if (c.value) {
      EXPECT_EQ(value, *c.value) << c.text;
    }
  }
  try {
    StrToFloat("x1");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'x1' is not a valid floating point value");
  }
}

TEST(FloatText, TextRoundTripsEveryFifteenDigitValue) {
  // Values of at most fifteen significant digits survive the trip to text and back exactly.
  for (double value : {3.14159265358979, -1e-300, 9.87654321012345e299, 42.0, 1e-5}) {
    EXPECT_EQ(StrToFloat(FloatToStr(value)), value) << FloatToStr(value);
  }
}

}  // namespace
}  // namespace vorlanth
