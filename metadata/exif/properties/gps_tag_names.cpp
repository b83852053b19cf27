#include "metadata/exif/properties/gps_tag_names.h"

#include <array>

namespace vorlanth {

namespace {

// Indexed by tag ID; an empty entry has no XMP name.
constexpr std::array<std::string_view, 31> kNames = {
    "GPSVersionID",      "",                "GPSLatitude",     "",
    "GPSLongitude",      "GPSAltitudeRef",  "GPSAltitude",     "GPSTimeStamp",
    "GPSSatellites",     "GPSStatus",       "GPSMeasureMode",  "GPSDOP",
    "GPSSpeedRef",       "GPSSpeed",        "GPSTrackRef",     "GPSTrack",
    "GPSImgDirectionRef", "GPSImgDirection", "GPSMapDatum",    "",
    "GPSDestLatitude",   "",                "GPSDestLongitude", "GPSDestBearingRef",
    "GPSDestBearing",    "",                "GPSDestDistance", "",
    "",                  "",                "GPSDifferential",
};

}  // namespace

std::optional<std::string_view> FindGPSTagXMPName(std::uint16_t id) {
  if (id >= kNames.size() || kNames[id].empty()) return std::nullopt;
  return kNames[id];
}

std::string_view GPSTagXMPName(std::uint16_t id) { return FindGPSTagXMPName(id).value_or(std::string_view()); }

}  // namespace vorlanth
