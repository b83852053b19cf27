#pragma once

#include <ostream>

#include "metadata/exif/exif_data.h"

namespace vorlanth {

// Every tag of the container's sections (ID, type, count, value text) and
// the size of its thumbnail, as --show lists them after the segments:
// nothing when the container is empty.
void ListExifTags(const TExifData& data, std::ostream& out);

}  // namespace vorlanth
