#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vorlanth::test {

// The bundled sample photographs of samples/, made by our own sample tool:
// whole JPEG files that every clone has, for tests that need a photo but not
// a camera's. gps_thumbnail_xmp.jpg carries Exif with GPS, a thumbnail and
// XMP; exif_only.jpg Exif alone; no_metadata.jpg nothing.
inline std::string SamplePath(const std::string& name) { return std::string(VORLANTH_SAMPLES_DIR) + "/" + name; }

// Every sample photograph, sorted.
inline std::vector<std::filesystem::path> SampleJpegFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(VORLANTH_SAMPLES_DIR)) {
    if (entry.is_regular_file() && entry.path().extension() == ".jpg") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace vorlanth::test
