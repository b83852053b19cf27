#pragma once

#include <cstdint>

namespace vorlanth {

// A point in time as a count of days since 30 December 1899, 00:00; the
// fraction is the time of day. 0 stands for "no date-time" in the library.
using TDateTime = double;

struct TDateTimeParts {
  int Year = 1899, Month = 12, Day = 30;
  int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// The Try forms answer false for a field outside its range (years 1..9999);
// the others raise EConvertError then.
bool TryEncodeDate(int year, int month, int day, TDateTime& value);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& value);
bool TryEncodeDateTime(const TDateTimeParts& parts, TDateTime& value);
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
TDateTime EncodeDateTime(const TDateTimeParts& parts);

// Splits a date-time, rounded to the millisecond. A negative value counts its
// whole days back from the epoch and its fraction forward as the time of day.
TDateTimeParts DecodeDateTime(TDateTime value);

// The date-time that lies milliseconds later (earlier when negative), counted
// on the time line, so the step crosses midnight and the epoch correctly.
TDateTime IncMilliSecond(TDateTime value, std::int64_t milliseconds);

}  // namespace vorlanth
