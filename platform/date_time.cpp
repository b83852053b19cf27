/*
 * Converts between calendar fields and TDateTime day serials, and steps a serial by milliseconds.
 * Dates become day numbers counted from 0001-01-01 and are then shifted to the 1899-12-30 epoch;
 * times become a fraction of a day. A negative serial keeps its whole days before the epoch but
 * its fraction as a forward time of day, so encoding, decoding and stepping all switch between
 * adding and subtracting the fraction by sign.
 */
#include "platform/date_time.h"

#include <cmath>
#include <cstdint>

#include "platform/exceptions.h"

namespace vorlanth {

namespace {

// 24 * 60 * 60 * 1000.
constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
// Days from 0001-01-01 (proleptic Gregorian, day 1) to the epoch 1899-12-30.
constexpr std::int64_t kEpochDayNumber = 693594;

// Day number of a date counted from 0001-01-01 as day 1.
std::int64_t DayNumber(int year, int month, int day) {
  static constexpr int kCumulative[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const std::int64_t y = year - 1;
  // Check of the epoch constant: 1899-12-30 gives y = 1898, 692770 + 474 - 18 + 4 + 334 + 30 =
  // 693594.
  std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + kCumulative[month - 1] + day;
  // kCumulative counts February as 28 days, so a leap year adds its 29th only for months after
  // February.
  if (month > 2 && IsLeapYear(year)) ++days;
  return days;
}

// The inverse of DayNumber.
void CivilFromDayNumber(std::int64_t days, int& year, int& month, int& day) {
  // Howard Hinnant's civil-from-days, shifted to a March-based year.
  const std::int64_t z = days + 305;  // days since 0000-03-01
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Milliseconds since the epoch on a straight time line; a negative serial's
// fraction counts forward from its whole day.
std::int64_t TimeLineMilliseconds(TDateTime value) {
  const double days = std::trunc(value);
  const std::int64_t ms = std::llround(std::fabs(value - days) * kMillisecondsPerDay);
  return static_cast<std::int64_t>(days) * kMillisecondsPerDay + ms;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

bool TryEncodeDate(int year, int month, int day, TDateTime& value) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
    return false;
  }
  // A date before the epoch gives a negative whole number.
  value = static_cast<double>(DayNumber(year, month, day) - kEpochDayNumber);
  return true;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& value) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    return false;
  }
  // The largest time, 23:59:59.999, gives 86399999 ms, a fraction just below 1.
  const std::int64_t ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
  value = static_cast<double>(ms) / kMillisecondsPerDay;
  return true;
}

bool TryEncodeDateTime(const TDateTimeParts& parts, TDateTime& value) {
  TDateTime date = 0;
  TDateTime time = 0;
  if (!TryEncodeDate(parts.Year, parts.Month, parts.Day, date) ||
      !TryEncodeTime(parts.Hour, parts.Minute, parts.Second, parts.Millisecond, time)) {
    return false;
  }
  // The fraction is subtracted for negative dates to match the serial's layout: 1899-12-29 06:00
  // gives -1 - 0.25 = -1.25.
  value = date < 0 ? date - time : date + time;
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime value = 0;
  if (!TryEncodeDate(year, month, day, value)) throw EConvertError("Invalid argument to date encode");
  return value;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  TDateTime value = 0;
  if (!TryEncodeTime(hour, minute, second, millisecond, value)) throw EConvertError("Invalid argument to time encode");
  return value;
}

TDateTime EncodeDateTime(const TDateTimeParts& parts) {
  TDateTime value = 0;
  if (!TryEncodeDateTime(parts, value)) throw EConvertError("Invalid argument to date-time encode");
  return value;
}

TDateTimeParts DecodeDateTime(TDateTime value) {
  TDateTimeParts parts;
  // A value that is not finite or too large gives the default parts, which is the epoch at
  // midnight.
  if (!std::isfinite(value) || std::fabs(value) > 3.0e6) return parts;  // far outside years 1..9999
  // Truncation toward zero keeps the whole days of a negative serial; its fraction is taken as a
  // positive time of day.
  std::int64_t days = static_cast<std::int64_t>(std::trunc(value));
  std::int64_t ms = std::llround(std::fabs(value - static_cast<double>(days)) * kMillisecondsPerDay);
  if (ms >= kMillisecondsPerDay) {  // rounding reached the next day
    ms -= kMillisecondsPerDay;
    ++days;
  }
  CivilFromDayNumber(days + kEpochDayNumber, parts.Year, parts.Month, parts.Day);
  parts.Millisecond = static_cast<int>(ms % 1000);
  parts.Second = static_cast<int>(ms / 1000 % 60);
  parts.Minute = static_cast<int>(ms / 60000 % 60);
  parts.Hour = static_cast<int>(ms / 3600000);
  return parts;
}

TDateTime IncMilliSecond(TDateTime value, std::int64_t milliseconds) {
  if (!std::isfinite(value) || std::fabs(value) > 3.0e6) return value;  // far outside years 1..9999
  // The same -1.25 plus 0 ms: the line is -64800000, and division truncates toward zero to days 0
  // and ms -64800000.
  const std::int64_t line = TimeLineMilliseconds(value) + milliseconds;
  std::int64_t days = line / kMillisecondsPerDay;
  std::int64_t ms = line % kMillisecondsPerDay;
  // That remainder is negative, so it becomes 21600000 on day -1, and the value returns as -1 -
  // 0.25 = -1.25.
  if (ms < 0) {
    ms += kMillisecondsPerDay;
    --days;
  }
  const double time = static_cast<double>(ms) / kMillisecondsPerDay;
  return days < 0 ? static_cast<double>(days) - time : static_cast<double>(days) + time;
}

}  // namespace vorlanth
