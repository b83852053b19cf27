/*
 * Checks serial dates, where the whole part counts days from 30 December 1899 and the fraction is
 * the time of day. Known dates are encoded and decoded both ways, invalid fields are refused,
 * times round to the millisecond, and IncMilliSecond steps across days and across the epoch.
 */
#include "platform/date_time.h"

#include <gtest/gtest.h>

#include <tuple>

#include "platform/exceptions.h"

namespace vorlanth {
namespace {

// A calendar date paired with the serial it must encode to and decode from.
struct DateCase {
  int year, month, day;
  double serial;
};

class EncodeDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(EncodeDateTest, EncodesAndDecodesKnownSerials) {
  const auto& c = GetParam();
  EXPECT_DOUBLE_EQ(EncodeDate(c.year, c.month, c.day), c.serial);
  const auto parts = DecodeDateTime(c.serial);
  EXPECT_EQ(parts.Year, c.year);
  EXPECT_EQ(parts.Month, c.month);
  EXPECT_EQ(parts.Day, c.day);
}

// 1900 counts as no leap year, so 1900-01-01 is 2 and 1900-03-01 is 2 + 31 + 28 = 61. The range
// runs from year 1 to 9999.
INSTANTIATE_TEST_SUITE_P(KnownDates, EncodeDateTest,
                         ::testing::Values(DateCase{1899, 12, 30, 0}, DateCase{1899, 12, 29, -1},
                                           DateCase{1900, 1, 1, 2}, DateCase{1900, 3, 1, 61},
                                           DateCase{2000, 2, 29, 36585}, DateCase{2009, 11, 15, 40132},
                                           DateCase{1, 1, 1, -693593}, DateCase{9999, 12, 31, 2958465}),
                         [](const auto& info) {
                           // Names each case from its fields, as in 2009_11_15.
                           const auto& c = info.param;
                           return std::to_string(c.year) + "_" + std::to_string(c.month) + "_" + std::to_string(c.day);
                         });

// 2009 has no 29 February, and year 0, month 13, hour 24, second 60 and millisecond 1000 are out
// of range. The Try forms return false, while EncodeDate raises EConvertError.
TEST(DateTime, RejectsInvalidFields) {
  TDateTime value = 0;
  EXPECT_FALSE(TryEncodeDate(2009, 2, 29, value));
  EXPECT_FALSE(TryEncodeDate(0, 1, 1, value));
  EXPECT_FALSE(TryEncodeDate(2009, 13, 1, value));
  EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, value));
  EXPECT_FALSE(TryEncodeTime(0, 0, 60, 0, value));
  EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000, value));
  EXPECT_THROW(EncodeDate(2009, 2, 30), EConvertError);
}

TEST(DateTime, TimeOfDayRoundTripsToTheMillisecond) {
  const TDateTime value = EncodeDateTime({2009, 11, 15, 13, 5, 9, 5});
  const auto parts = DecodeDateTime(value);
  EXPECT_EQ(parts.Hour, 13);
  EXPECT_EQ(parts.Minute, 5);
  EXPECT_EQ(parts.Second, 9);
  EXPECT_EQ(parts.Millisecond, 5);
}

TEST(DateTime, RoundingCarriesIntoTheNextDay) {
  // 1e-10 of a day is about 0.0000086 ms, so rounding to the nearest millisecond reaches midnight
  // and carries the date into 2010-01-01.
  const auto parts = DecodeDateTime(EncodeDate(2009, 12, 31) + 0.9999999999);
  EXPECT_EQ(parts.Year, 2010);
  EXPECT_EQ(parts.Month, 1);
  EXPECT_EQ(parts.Day, 1);
  EXPECT_EQ(parts.Hour, 0);
}

TEST(DateTime, NegativeSerialsCountTimeForward) {
  // -1.25: the day before the epoch, at 06:00.
  const auto parts = DecodeDateTime(-1.25);
  EXPECT_EQ(parts.Day, 29);
  EXPECT_EQ(parts.Hour, 6);
  // Encoding the same parts gives -1.25 back: the day part lies below zero while the time still
  // adds forward.
  EXPECT_DOUBLE_EQ(EncodeDateTime({1899, 12, 29, 6, 0, 0, 0}), -1.25);
}

TEST(DateTime, IncMilliSecondStepsAlongTheTimeLine) {
  struct Case {
    TDateTimeParts from;
    long long milliseconds;
    TDateTimeParts to;
  };
  // Cases step within a second, across a year's end, back across midnight, and across the epoch
  // where serials turn negative; the last two cross zero in each direction.
  const Case cases[] = {
      {{2009, 11, 15, 13, 5, 9, 0}, 5, {2009, 11, 15, 13, 5, 9, 5}},
      {{2009, 12, 31, 23, 59, 59, 999}, 1, {2010, 1, 1, 0, 0, 0, 0}},
      {{2009, 11, 15, 0, 0, 0, 0}, -50, {2009, 11, 14, 23, 59, 59, 950}},
      {{1899, 12, 29, 6, 0, 0, 0}, 500, {1899, 12, 29, 6, 0, 0, 500}},
      {{1899, 12, 30, 0, 0, 0, 0}, -1, {1899, 12, 29, 23, 59, 59, 999}},
      {{1899, 12, 29, 23, 59, 59, 999}, 1, {1899, 12, 30, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const auto parts = DecodeDateTime(IncMilliSecond(EncodeDateTime(c.from), c.milliseconds));
    EXPECT_EQ(std::tie(parts.Year, parts.Month, parts.Day, parts.Hour, parts.Minute, parts.Second, parts.Millisecond),
              std::tie(c.to.Year, c.to.Month, c.to.Day, c.to.Hour, c.to.Minute, c.to.Second, c.to.Millisecond))
        << c.milliseconds;
  }
}

}  // namespace
}  // namespace vorlanth
