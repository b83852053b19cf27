#pragma once

#include <ostream>

#include "metadata/exif/exif_data.h"

namespace vorlanth {

// Every tag of the container's sections and the size of its thumbnail, as
// --show lists them after the segments: each tag by name with its value as
// a person reads it (ReadableValue), or, raw, by ID, type, count and value
// text. Nothing when the container is empty.
void ListExifTags(const TExifData& data, std::ostream& out, bool raw = false);

}  // namespace vorlanth
