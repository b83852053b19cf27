#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vorlanth {

// The names under which GPS tags appear in the exif schema of XMP; each
// equals the tag's Exif name. The reference letters (1, 3, 19, 21), 25, 27,
// 28, 29 and every ID above 30 have none: a coordinate's XMP text carries its
// letter, and "GPSTimeStamp" carries the whole date-time.
std::optional<std::string_view> FindGPSTagXMPName(std::uint16_t id);
// The same, with the empty text for an ID without a name.
std::string_view GPSTagXMPName(std::uint16_t id);

}  // namespace vorlanth
