#pragma once

#include <string>

#include "tests/support/bytes.h"
#include "tests/support/samples.h"
#include "tests/support/temp_folder.h"

namespace vorlanth::test {

// What the cleaning job says of a file holding the text "notes".
inline constexpr const char* kNotesIsNotAJpeg = "not a JPEG file";

// A small photograph with Exif tags, for front-end tests that clean it.
inline void WriteJpegFile(const std::string& fileName) { WriteFile(fileName, ReadFile(SamplePath("exif_only.jpg"))); }

inline void WriteNotesFile(const std::string& fileName) { WriteFile(fileName, BytesOf("notes")); }

}  // namespace vorlanth::test
