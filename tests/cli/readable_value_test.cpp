/*
 * Checks ReadableValue, which takes a tag's name, its raw value and, for GPS coordinates, a
 * reference letter. Coordinates become degrees, minutes and seconds plus signed decimal degrees;
 * dates get dashes and GPS times a UTC suffix; a known orientation gets a description; rationals
 * become decimals. A value that does not fit the form its name calls for comes back unchanged.
 */
#include "app/cli/readable_value.h"

#include <gtest/gtest.h>

namespace vorlanth {
namespace {

TEST(ReadableValue, GivesEachValueInTheFormItsNameCallsFor) {
  struct Case {
    const char* name;
    const char* raw;
    const char* ref;
    const char* expected;
  };
  // Worked case: 47 35 4212/100 is 47° 35' 42.12", and 47 + 35/60 + 42.12/3600 = 47.595033; a W or
  // S reference makes the decimal negative. 10 59 59.999 rounds up to 11° 0' 0". Names with exif:
  // take decimal minutes with the letter at the end, so 22.525' is 22' 31.5". A zero denominator
  // (5/0), a fourth part or words are kept as given.
  const Case cases[] = {
      {"GPSLatitude", "47 35 4212/100", "N", "47\u00B0 35' 42.12\" N (47.595033\u00B0)"},
      {"GPSLongitude", "7 35 3100/100", "W", "7\u00B0 35' 31\" W (-7.591944\u00B0)"},
      {"GPSDestLatitude", "10 59 59999/1000", "", "11\u00B0 0' 0\" (11\u00B0)"},
      {"exif:GPSLongitude", "9,22.525E", "", "9\u00B0 22' 31.5\" E (9.375417\u00B0)"},
      {"exif:GPSLatitude", "0,22.278S", "", "0\u00B0 22' 16.68\" S (-0.3713\u00B0)"},
      {"exif:GPSLatitude", "47,35,4212/100N", "", "47\u00B0 35' 42.12\" N (47.595033\u00B0)"},
      {"GPSLongitude", "9,22,3150/100", "E", "9\u00B0 22' 31.5\" E (9.375417\u00B0)"},
      {"GPSLatitude", "north", "N", "north"},
      {"GPSLatitude", "1 2 3 4", "N", "1 2 3 4"},
      {"DateTimeOriginal", "2024:05:18 10:42:07", "", "2024-05-18 10:42:07"},
      {"GPSDateStamp", "2024:05:18", "", "2024-05-18"},
      {"DateTime", "sometime", "", "sometime"},
      {"GPSTimeStamp", "14,54,1925/100", "", "14:54:19.25 UTC"},
      {"GPSTimeStamp", "9 5 0", "", "09:05:00 UTC"},
      {"GPSTimeStamp", "9 5", "", "9 5"},
      {"Orientation", "6", "", "6 (turned 90\u00B0 clockwise)"},
      {"Orientation", "9", "", "9"},
      {"FNumber", "71/10", "", "7.1"},
      {"ExposureTime", "1/250", "", "0.004"},
      {"LensSpecification", "24/1 70/1 28/10 28/10", "", "24 70 2.8 2.8"},
      {"LensSpecification", "24/1,70/1,28/10,28/10", "", "24,70,2.8,2.8"},
      {"ExposureCompensation", "-1/3", "", "-0.333333"},
      {"BodySerialNumber", "007", "", "007"},
      {"GPSAltitude", "5/0", "", "5/0"},
      {"XPComment", "1/2 of a cake", "", "1/2 of a cake"},
  };
  // Each failure names the tag and raw value, so the failing row can be found.
  for (const Case& c : cases) {
    EXPECT_EQ(ReadableValue(c.name, c.raw, c.ref), c.expected) << c.name << " " << c.raw;
  }
}

}  // namespace
}  // namespace vorlanth
