#pragma once

#include <functional>
#include <string>

#include "platform/date_time.h"

namespace vorlanth {

// Minutes east of UTC (negative west of it).
using TUTCOffsetSource = std::function<int()>;

// The offset of the time zone in effect now, daylight saving included.
int SystemUTCOffsetMinutes();

// 2009-11-15T10:20:30.500Z, or with the offset as +hh:mm / -hh:mm in place of
// "Z" when it is not zero. The time itself is not converted.
std::string XMPDateTimeText(TDateTime value, int utcOffsetMinutes);

}  // namespace vorlanth
