#pragma once

#include <string>

#include "app/job/file_job.h"

namespace vorlanth {

// The cleaning job of both front ends: loads the JPEG file with its
// metadata, empties its Exif sections and thumbnail while keeping its XMP
// packet, and saves it under its output name through a temporary file, so a
// failure leaves the source and any earlier output as they were. A name that
// is not an existing regular file is passed over.
TFileResult ProcessFile(const std::string& fileName, bool overwrite);

}  // namespace vorlanth
