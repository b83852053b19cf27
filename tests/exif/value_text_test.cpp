/*
 * Checks the value text helpers: RationalToStr and StrToRational in both directions, the range
 * TryStrToLongWord accepts, and ContainsOnlyAscii for narrow and UTF-16 text.
 */
#include "metadata/exif/value_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace vorlanth {
namespace {

TEST(ValueText, RationalToStr) {
  struct Case {
    TRationalValue value;
    const char* text;
  };
  // A zero denominator gives empty text whatever the numerator; otherwise both words are shown
  // signed, e.g. all-ones words as -1/-2, unless the denominator is 1.
  const Case cases[] = {
      {{72, 1}, "72"},
      {{1, 3}, "1/3"},
      {{0, 0}, ""},
      {{5, 0}, ""},
      {{0x80000000u, 3}, "-2147483648/3"},
      {{0x80000000u, 1}, "2147483648"},
      {{0xFFFFFFFFu, 0xFFFFFFFEu}, "-1/-2"},
  };
  for (const auto& c : cases) EXPECT_EQ(RationalToStr(c.value), c.text) << c.text;
}

TEST(ValueText, StrToRationalGivesMissingValueOnAnyFailure) {
  struct Case {
    const char* text;
    TRationalValue value;
  };
  // Any failure gives 0/0: a negative part, a missing part, a second slash, a value past 32 bits,
  // or a space before the slash; leading spaces are allowed and each part may be hex.
  const Case cases[] = {
      {"72", {72, 1}},
      {"1/3", {1, 3}},
      {" 1/ 3", {1, 3}},
      {"$10/x10", {16, 16}},
      {"4294967295/1", {0xFFFFFFFFu, 1}},
      {"4294967296", {0, 0}},
      {"-1/2", {0, 0}},
      {"1/-2", {0, 0}},
      {"1/", {0, 0}},
      {"/2", {0, 0}},
      {"1/2/3", {0, 0}},
      {"", {0, 0}},
      {"abc", {0, 0}},
      {"1 /2", {0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToRational(c.text), c.value) << c.text;
}

TEST(ValueText, TryStrToLongWordTakesOnlyTheUnsignedRange) {
  struct Case {
    const char* text;
    std::optional<std::uint32_t> value;
  };
  const Case cases[] = {{"0", 0u},
                        {"4294967295", 0xFFFFFFFFu},
                        {"$FFFFFFFF", 0xFFFFFFFFu},
                        {"-1", std::nullopt},
                        {"4294967296", std::nullopt},
                        {"", std::nullopt}};
  for (const auto& c : cases) {
    std::uint32_t value = 7;
    // Only accepted texts check the written value; a refused text is judged by the return value
    // alone.
    EXPECT_EQ(TryStrToLongWord(c.text, value), c.value.has_value()) << c.text;
    if (c.value) {
      EXPECT_EQ(value, *c.value);
    }
  }
}

TEST(ValueText, ContainsOnlyAsciiInBothForms) {
  EXPECT_TRUE(ContainsOnlyAscii(std::string_view("")));
  // 0x7F and control characters still count as ASCII; only values above 0x7F fail, in either form.
  EXPECT_TRUE(ContainsOnlyAscii(std::string_view("A~\x7F\x01")));
  EXPECT_FALSE(ContainsOnlyAscii(std::string_view("caf\xC3\xA9")));
  EXPECT_TRUE(ContainsOnlyAscii(std::u16string_view(u"")));
  EXPECT_TRUE(ContainsOnlyAscii(std::u16string_view(u"A\u007F")));
  EXPECT_FALSE(ContainsOnlyAscii(std::u16string_view(u"A\u0080")));
  EXPECT_FALSE(ContainsOnlyAscii(std::u16string_view(u"\u3042")));
}

}  // namespace
}  // namespace vorlanth
