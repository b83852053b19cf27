/*
 * Checks that SplitCommaText breaks text into items at commas and whitespace while double-quoted
 * items stay whole, and that JoinCommaText writes items so that splitting the text gives them
 * back.
 */
#include "platform/comma_text.h"

#include <gtest/gtest.h>

namespace vorlanth {
namespace {

using Items = std::vector<std::string>;

TEST(CommaText, SplitsAtCommasAndBlanks) {
  struct Case {
    std::string text;
    Items items;
  };
  // Blanks around items are dropped, but a comma with nothing before or after it yields an empty
  // item. A trailing comma followed only by blanks yields none, and a NUL byte separates like a
  // blank.
  const Case cases[] = {
      {"", {}},
      {"   ", {}},
      {"1,2,3", {"1", "2", "3"}},
      {"1 2", {"1", "2"}},
      {" a , b ", {"a", "b"}},
      {"a\t\nb", {"a", "b"}},
      {"a,,b", {"a", "", "b"}},
      {",a", {"", "a"}},
      {"a,", {"a", ""}},
      {"a, ", {"a"}},
      {"\"x, y\",z", {"x, y", "z"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"\"open", {"open"}},
      {"\"a\"b", {"a", "b"}},
      {"\"\"", {""}},
      {"1/2,", {"1/2", ""}},
      {std::string("a\0b", 3), {"a", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommaText(c.text), c.items) << c.text;
}

TEST(CommaText, JoinsAndQuotesWhatASplitWouldBreak) {
  struct Case {
    Items items;
    std::string text;
  };
  const Case cases[] = {
      {{}, ""},       {{"a", "b"}, "a,b"},  {{"1/2", ""}, "1/2,"},       {{"", ""}, ","},
      {{""}, "\"\""}, {{"a b"}, "\"a b\""}, {{"1,5", "2"}, "\"1,5\",2"}, {{"q\"x"}, "\"q\"\"x\""},
  };
  // Each text must also split back to its items, so joining quotes only what a split would break:
  // blanks, commas, quotes (doubled inside) and a lone empty item, while two empty items need just
  // ",".
  for (const auto& c : cases) {
    EXPECT_EQ(JoinCommaText(c.items), c.text) << c.text;
    EXPECT_EQ(SplitCommaText(c.text), c.items) << c.text;
  }
}

}  // namespace
}  // namespace vorlanth
