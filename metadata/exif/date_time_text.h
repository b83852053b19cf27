#pragma once

#include <string>
#include <string_view>

#include "platform/date_time.h"

namespace vorlanth {

// "YYYY:MM:DD HH:MM:SS", milliseconds dropped; 19 blanks for the date-time 0.
std::string DateTimeToExifString(TDateTime value);

// Reads the six numbers at the places of the form above (each an integer
// text, so a leading blank passes and a trailing one does not; the characters
// between them may be anything). False unless they form a valid date-time,
// which then has 0 milliseconds.
bool TryExifStringToDateTime(std::string_view text, TDateTime& value);

// The milliseconds of value as three digits, "005" for 5.
std::string SubSecondsToStr(TDateTime value);

// Both texts of a date-time that is written into a tag and its sub-second tag.
struct TExifDateTimeTexts {
  std::string DateTime;
  std::string SubSeconds;
};

// The texts above for value. The same date-time is often written into several
// tags in a row, so the last one formatted is kept.
TExifDateTimeTexts FormatExifDateTime(TDateTime value);

}  // namespace vorlanth
