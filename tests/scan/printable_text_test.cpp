/*
 * Checks the scan's text helpers, each against a table traced by its input. Values are trimmed of
 * spaces and NULs, control bytes and broken UTF-8 are escaped as \xNN, and cuts are counted in
 * characters. The address and date finders return only the first plausible match. Text runs are
 * pulled out of binary bytes, both as single bytes and as UTF-16.
 */
#include "metadata/scan/printable_text.h"

#include <gtest/gtest.h>

#include "tests/support/bytes.h"

namespace vorlanth {
namespace {

using namespace std::literals;

// A cut keeps maxCharacters characters and appends "...". So "abcdef" at 4 becomes "abcd...",
// while "abcd" at 4 stays whole, and each two-byte é counts as one character.
TEST(LeakText, PrintableValueTrimsEscapesAndCuts) {
  struct Case {
    std::string_view text;
    std::size_t maxCharacters;
    std::string expected;
  };
  const Case cases[] = {
      {"  Jane Roe \0\0"sv, 80, "Jane Roe"},
      {"line\none\ttab\x01", 80, "line\\none\\ttab\\x01"},
      {"caf\xC3\xA9 \xE9t\xC3", 80, "caf\xC3\xA9 \\xE9t\\xC3"},  // UTF-8 kept, Latin-1 and a cut sequence escaped
      {"\xC2\x85next", 80, "\\xC2\\x85next"},                    // a C1 control character
      {"\xED\xA0\x80", 80, "\\xED\\xA0\\x80"},                   // a surrogate is no character
      {"abcdef", 4, "abcd..."},
      {"abcd", 4, "abcd"},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9..."},  // counted in characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(PrintableValue(c.text, c.maxCharacters), c.expected);
  }
}

// The trailing period is not part of the first address. A domain needs a dot and a last label of
// two or more letters, so "c0m" fails and the search goes on to the next address.
TEST(LeakText, FindsPlainEmailAddressesOnly) {
  struct Case {
    std::string_view text;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"mail jane.roe+photos@mail.example.org.", "jane.roe+photos@mail.example.org"},
      {"(c) 2009 @home", std::nullopt},
      {"user@localhost", std::nullopt},
      {"a@b.c", std::nullopt},
      {"x@host.c0m and y@host.de", "y@host.de"},
      {"@example.org", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(FindEmailAddress(c.text), c.expected);
  }
}

// The T separator and a second of 60 are accepted and the Z is dropped. Month 13, hour 25, mixed
// separators, all zeros and a one-digit second are all refused.
TEST(LeakText, FindsPlausibleDateTimesOnly) {
  struct Case {
    std::string_view text;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"saved 2019:03:04 05:06:07 by", "2019:03:04 05:06:07"},
      {"2021-12-31T23:59:60Z", "2021-12-31T23:59:60"},
      {"2019:13:04 05:06:07", std::nullopt},
      {"2019:03:04 25:06:07", std::nullopt},
      {"2019:03-04 05:06:07", std::nullopt},
      {"0000:00:00 00:00:00", std::nullopt},
      {"2019:03:04 05:06:0", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(FindDateTimeText(c.text), c.expected);
  }
}

// The default minimum run length is above three, as "abc" only shows up with 3. "Serial" is found
// as UTF-16 little-endian, and the bytes 0, 1, 2, 3 and 0xFF break runs.
TEST(LeakText, PrintableStringsFindsByteAndUtf16Runs) {
  const test::Bytes bytes =
      test::Concat({test::MakeBytes({0, 1}), test::BytesOf("FLIR"), test::MakeBytes({0, 2, 3}), test::BytesOf("abc"),
                    test::MakeBytes({0}), test::BytesOf("S\0e\0r\0i\0a\0l\0"sv), test::MakeBytes({0xFF})});
  EXPECT_EQ(PrintableStrings(bytes), (std::vector<std::string>{"FLIR", "Serial"}));
  EXPECT_EQ(PrintableStrings(bytes, 3), (std::vector<std::string>{"FLIR", "abc", "Serial"}));
}

TEST(LeakText, Utf16TextStopsAtItsFirstNul) {
  // True reads big-endian, so "\0J" is J. False reads "J\0" little-endian and turns "\xE9\0" into
  // the two UTF-8 bytes C3 A9.
  EXPECT_EQ(Utf16BytesToUtf8(test::BytesOf("\0J\0o\0\0\0x"sv), true), "Jo");
  EXPECT_EQ(Utf16BytesToUtf8(test::BytesOf("J\0o\0\xE9\0"sv), false), "Jo\xC3\xA9");
}

}  // namespace
}  // namespace vorlanth
