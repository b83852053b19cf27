#pragma once

#include <cstdint>
#include <string>

#include "metadata/exif/section.h"

namespace vorlanth {

// A tag's name as exiftool and exiv2 spell it ("GPSLatitude", "FNumber"),
// for the readable --show; "tag 0x9999" for one without a name here.
std::string ExifTagName(TExifIfdKind section, std::uint16_t id);

}  // namespace vorlanth
