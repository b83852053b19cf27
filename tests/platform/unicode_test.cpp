#include "platform/unicode.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace vorlanth {
namespace {

TEST(Unicode, RoundTripsAllPlanes) {
  const std::string text = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80";  // a é 日 😀
  const std::u16string wide = Utf8ToUtf16(text);
  EXPECT_EQ(wide, (std::u16string{u'a', u'\u00E9', u'\u65E5', 0xD83D, 0xDE00}));
  EXPECT_EQ(Utf16ToUtf8(wide), text);
}

TEST(Unicode, MalformedInputBecomesReplacementCharacters) {
  struct Case {
    std::string input;
    std::u16string expected;
  };
  const Case cases[] = {
      {"\xFF", u"\uFFFD"},                      // no lead byte
      {"\xC3", u"\uFFFD"},                      // cut short
      {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"\xE6\x97x", u"\uFFFD\uFFFDx"},          // bad continuation
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf16(c.input), c.expected) << c.input;
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx");
}

TEST(Unicode, CompleteLengthHoldsBackOnlyACharacterCutShort) {
  const std::pair<std::string_view, std::size_t> cases[] = {
      {"", 0},
      {"abc", 3},
      {"a\xE6\x97\xA5", 4},      // 日 whole
      {"a\xE6\x97", 1},          // 日 cut after two of its three bytes
      {"a\xE6", 1},              // ... after one
      {"\xF0\x9F\x98", 0},       // 😀 cut after three of its four
      {"\xC3\xA9\xC3", 2},       // é whole, then a lead byte alone
      {"x\x80\x80\x80\x80", 5},  // stray continuation bytes
  };
  for (const auto& [text, length] : cases) EXPECT_EQ(CompleteUtf8Length(text), length) << text;
}

}  // namespace
}  // namespace vorlanth
