/*
 * Maps a GPS tag ID to its property name in XMP's exif schema by indexing a fixed table directly
 * with the ID, where an empty entry means the tag has no name. GPSTagXMPName reuses
 * FindGPSTagXMPName's result and turns "no name" into an empty view.
 */
#include "metadata/exif/properties/gps_tag_names.h"

#include <array>

namespace vorlanth {

namespace {

// Indexed by tag ID; an empty entry has no XMP name.
constexpr std::array<std::string_view, 31> kNames = {
    "GPSVersionID",        // 0
    "",                    // 1
    "GPSLatitude",         // 2
    "",                    // 3
    "GPSLongitude",        // 4
    "GPSAltitudeRef",      // 5
    "GPSAltitude",         // 6
    "GPSTimeStamp",        // 7
    "GPSSatellites",       // 8
    "GPSStatus",           // 9
    "GPSMeasureMode",      // 10
    "GPSDOP",              // 11
    "GPSSpeedRef",         // 12
    "GPSSpeed",            // 13
    "GPSTrackRef",         // 14
    "GPSTrack",            // 15
    "GPSImgDirectionRef",  // 16
    "GPSImgDirection",     // 17
    "GPSMapDatum",         // 18
    "",                    // 19
    "GPSDestLatitude",     // 20
    "",                    // 21
    "GPSDestLongitude",    // 22
    "GPSDestBearingRef",   // 23
    "GPSDestBearing",      // 24
    "",                    // 25
    "GPSDestDistance",     // 26
    "",                    // 27
    "",                    // 28
    "",                    // 29
    "GPSDifferential",     // 30
};

}  // namespace

std::optional<std::string_view> FindGPSTagXMPName(std::uint16_t id) {
  // The size check runs first so kNames is never read past its 31 entries. Example: 3 hits an
  // empty entry and gives nullopt; 4 gives "GPSLongitude"; 40 gives nullopt without touching the
  // table.
  if (id >= kNames.size() || kNames[id].empty()) return std::nullopt;
  return kNames[id];
}

// The empty result here cannot be told apart from a real name, so use FindGPSTagXMPName when that
// difference matters.
std::string_view GPSTagXMPName(std::uint16_t id) { return FindGPSTagXMPName(id).value_or(std::string_view()); }

}  // namespace vorlanth
