#pragma once

#include <string>

#include "metadata/jpeg/segment_kind.h"
#include "metadata/jpeg/segment_parser.h"
#include "platform/memory_stream.h"
#include "tests/support/bytes.h"
#include "tests/support/samples.h"
#include "tests/support/temp_folder.h"

namespace vorlanth::test {

// Puts a copy of a bundled sample at fileName, which it returns.
inline std::string CopySample(const std::string& sample, const std::string& fileName) {
  WriteFile(fileName, ReadFile(SamplePath(sample)));
  return fileName;
}

// Whether the file still holds an Exif block.
inline bool HasExifSegment(const std::string& fileName) {
  TMemoryStream stream;
  stream.LoadFromFile(fileName);
  for (const auto& segment : EnumerateJPEGSegments(stream, {JPEGMarker::APP1})) {
    if (IdentifySegment(segment->Marker(), segment->Data().Bytes()).Kind == TSegmentKind::skExif) return true;
  }
  return false;
}

}  // namespace vorlanth::test
