#include "metadata/xmp/xmp_date_time.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace vorlanth {

int SystemUTCOffsetMinutes() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return 0;
  return static_cast<int>(local.tm_gmtoff / 60);
}

std::string XMPDateTimeText(TDateTime value, int utcOffsetMinutes) {
  const TDateTimeParts parts = DecodeDateTime(value);
  char text[48];
  int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", parts.Year, parts.Month,
                             parts.Day, parts.Hour, parts.Minute, parts.Second, parts.Millisecond);
  if (utcOffsetMinutes == 0) {
    std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), "Z");
  } else {
    const int magnitude = std::abs(utcOffsetMinutes);
    std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), "%c%02d:%02d",
                  utcOffsetMinutes > 0 ? '+' : '-', magnitude / 60, magnitude % 60);
  }
  return text;
}

}  // namespace vorlanth
