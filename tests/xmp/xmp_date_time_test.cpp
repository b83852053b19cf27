#include "metadata/xmp/xmp_date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace vorlanth {
namespace {

TEST(XMPDateTimeText, WritesMillisecondsAndTheOffset) {
  struct Case {
    TDateTimeParts parts;
    int offset;
    const char* expected;
  };
  const Case cases[] = {
      {{2009, 11, 15, 10, 20, 30, 500}, 0, "2009-11-15T10:20:30.500Z"},
      {{2009, 11, 15, 10, 20, 30, 500}, 60, "2009-11-15T10:20:30.500+01:00"},
      {{2009, 11, 15, 10, 20, 30, 500}, -570, "2009-11-15T10:20:30.500-09:30"},
      {{1, 1, 1, 0, 0, 0, 0}, 345, "0001-01-01T00:00:00.000+05:45"},
      {{9999, 12, 31, 23, 59, 59, 999}, -720, "9999-12-31T23:59:59.999-12:00"},
      {{1850, 2, 3, 4, 5, 6, 7}, 0, "1850-02-03T04:05:06.007Z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(XMPDateTimeText(EncodeDateTime(c.parts), c.offset), c.expected);
  }
}

// Sets TZ for one test and puts the old value back.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) FOld = old;
    Set(zone);
  }
  ~TimeZone() { Set(FOld ? FOld->c_str() : nullptr); }

 private:
  // Sets or (for nullptr) removes TZ; the C runtime reads it again only when told.
  static void Set(const char* zone) {
#ifdef _WIN32
    _putenv_s("TZ", zone ? zone : "");
    _tzset();
#else
    if (zone) {
      setenv("TZ", zone, 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
#endif
  }

  std::optional<std::string> FOld;
};

TEST(XMPDateTimeText, SystemOffsetFollowsTheTimeZoneInEffect) {
  // POSIX zone strings count west of UTC as positive.
  struct Case {
    const char* zone;
    int minutesEast;
  };
  for (const Case& c : {Case{"UTC0", 0}, Case{"XYZ-05:30", 330}, Case{"XYZ+03", -180}}) {
    TimeZone zone(c.zone);
    EXPECT_EQ(SystemUTCOffsetMinutes(), c.minutesEast) << c.zone;
  }
}

}  // namespace
}  // namespace vorlanth
