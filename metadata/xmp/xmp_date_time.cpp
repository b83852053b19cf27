/*
 * Formats a date-time as XMP text: the decoded parts down to milliseconds, then "Z" or a signed
 * hh:mm offset appended after them, with the time itself written as given.
 */
#include "metadata/xmp/xmp_date_time.h"

#include <cstdio>
#include <cstdlib>

namespace vorlanth {

std::string XMPDateTimeText(TDateTime value, int utcOffsetMinutes) {
  const TDateTimeParts parts = DecodeDateTime(value);
  char text[48];
  int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", parts.Year, parts.Month,
                             parts.Day, parts.Hour, parts.Minute, parts.Second, parts.Millisecond);
  if (utcOffsetMinutes == 0) {
    std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), "Z");
  } else {
    const int magnitude = std::abs(utcOffsetMinutes);
    // For example, -330 gives a magnitude of 330, which is written as "-05:30".
    std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), "%c%02d:%02d",
                  utcOffsetMinutes > 0 ? '+' : '-', magnitude / 60, magnitude % 60);
  }
  return text;
}

}  // namespace vorlanth
