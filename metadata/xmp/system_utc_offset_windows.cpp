#include <ctime>

#include "metadata/xmp/xmp_date_time.h"

namespace vorlanth {

// The C runtime's zone, not the system's alone: like the POSIX side it
// follows TZ when that is set, and the system's setting otherwise.
int SystemUTCOffsetMinutes() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_s(&local, &now) != 0) return 0;
  // localtime_s has read the zone into the runtime's _timezone and _dstbias.
  const long secondsWest = _timezone + (local.tm_isdst > 0 ? _dstbias : 0);
  return static_cast<int>(-secondsWest / 60);
}

}  // namespace vorlanth
