/*
 * Checks that date-time values format as Exif text and sub-second text, that Exif and ISO-like
 * text parses back into values, and that the cached formatter always returns the texts of the
 * value it is given.
 */
#include "metadata/exif/date_time_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace vorlanth {
namespace {

TEST(ExifDateTimeText, FormatsSecondsAndSubSeconds) {
  // EncodeDateTime takes year, month, day, hour, minute, second and milliseconds; 5 ms formats as
  // 005, zero-padded to three digits.
  const TDateTime value = EncodeDateTime({2009, 11, 15, 13, 5, 9, 5});
  EXPECT_EQ(DateTimeToExifString(value), "2009:11:15 13:05:09");
  EXPECT_EQ(SubSecondsToStr(value), "005");
  EXPECT_EQ(SubSecondsToStr(EncodeDateTime({2009, 11, 15, 13, 5, 9, 990})), "990");
  // A zero value formats as 19 spaces, the width of an Exif date-time text, and year 1 is padded
  // to four digits.
  EXPECT_EQ(DateTimeToExifString(0), std::string(19, ' '));
  EXPECT_EQ(DateTimeToExifString(EncodeDateTime({1, 1, 2, 0, 0, 0, 0})), "0001:01:02 00:00:00");
}

TEST(ExifDateTimeText, ReadsSixIntegerFragments) {
  struct Case {
    std::string text;
    std::optional<TDateTimeParts> parts;
  };
  // Accepted texts yield six integer fragments that form a valid date; a space before the last
  // digit is allowed but not after it, and impossible dates such as February 29 of 2009, hour 24
  // or all zeros are rejected.
  const Case cases[] = {
      {"2009:11:15 13:05:09", TDateTimeParts{2009, 11, 15, 13, 5, 9, 0}},
      {"2009-11-15T13:05:09Z", TDateTimeParts{2009, 11, 15, 13, 5, 9, 0}},
      {"2009:11:15 13:05: 9", TDateTimeParts{2009, 11, 15, 13, 5, 9, 0}},
      {"2009:11:15 13:05:9 ", std::nullopt},
      {std::string(19, ' '), std::nullopt},
      {"0000:00:00 00:00:00", std::nullopt},
      {"2009:02:29 00:00:00", std::nullopt},
      {"2009:11:15 24:00:00", std::nullopt},
      {"2009:11:15", std::nullopt},
      {"2009:11:15 13:05:", std::nullopt},
      {"2009:11:15 13:05:7", TDateTimeParts{2009, 11, 15, 13, 5, 7, 0}},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    // Preset to -1; on failure the value is not checked.
    TDateTime value = -1;
    EXPECT_EQ(TryExifStringToDateTime(c.text, value), c.parts.has_value()) << c.text;
    if (c.parts) {
      EXPECT_EQ(value, EncodeDateTime(*c.parts)) << c.text;
    }
  }
}

TEST(ExifDateTimeText, FormattingCacheNeverGivesAnotherValuesTexts) {
  const TDateTime early = EncodeDateTime({2009, 11, 15, 13, 5, 9, 5});
  const TDateTime late = EncodeDateTime({2009, 11, 15, 13, 5, 9, 500});  // same second
  const TDateTime other = EncodeDateTime({1999, 1, 2, 3, 4, 5, 6});
  // early and late share their second and differ only in milliseconds; the sequence repeats and
  // alternates values, so each call's texts must match freshly formatted ones.
  for (TDateTime value : {early, early, late, early, other, late}) {
    const TExifDateTimeTexts texts = FormatExifDateTime(value);
    EXPECT_EQ(texts.DateTime, DateTimeToExifString(value));
    EXPECT_EQ(texts.SubSeconds, SubSecondsToStr(value));
  }
}

}  // namespace
}  // namespace vorlanth
