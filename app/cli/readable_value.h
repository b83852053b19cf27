#pragma once

#include <string>
#include <string_view>

namespace vorlanth {

// Values as --show gives them to a person (--raw keeps them as the file
// holds them). Each takes the raw text the listing would show and gives it
// back unchanged when it is not of the form expected.

// "42.12" for 42.12, "30" for 30.0: at most six decimals, no trailing zeros,
// always a point.
std::string NumberText(double value);

// Each space- or comma-separated "N/D" of text as its number ("47 35
// 4212/100" gives "47 35 42.12"), whole numbers as they are written; text with anything but
// numbers, with no fraction, or with a zero denominator unchanged.
std::string ReadableRationals(std::string_view text);

// A GPS coordinate, from the Exif form "47 35 4212/100" with its reference
// letter apart, or from XMP's "47,35.702N" (or "47,35,42N") that carries
// it: "47° 35' 42.12\" N (47.595033°)", the decimal degrees below zero to
// the south and west. The library's text of the tag ("47,35,4212/100")
// reads as the Exif form.
std::string ReadableCoordinate(std::string_view text, std::string_view ref = {});

// The value of a property of that name in the form its name calls for: GPS
// coordinates as above (the Exif form with ref, the value of its reference
// tag), Exif dates ("2024:05:18 10:42:07") with dashes, the orientation in
// words, the GPS time stamp as a time of day, rationals as numbers.
std::string ReadableValue(std::string_view name, std::string_view raw, std::string_view ref = {});

}  // namespace vorlanth
