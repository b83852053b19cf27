#pragma once

#include <cstdint>

#include "metadata/jpeg/segment_parser.h"
#include "platform/exceptions.h"
#include "platform/memory_stream.h"
#include "tests/support/bytes.h"

namespace vorlanth::test {

// Whether a decoder skips any byte in front of a segment of a JPEG file's
// head, as far as the head can be walked: a stray byte (other than 0xFF), at
// which the strict walk of the picture class stops, or with fillBytes any
// byte at all.
inline bool SkipsBytes(const Bytes& file, bool fillBytes) {
  TJPEGMarkerSet everyMarker;
  for (int marker = 0; marker <= 0xFF; ++marker) everyMarker.Include(static_cast<std::uint8_t>(marker));
  TReadOnlyMemoryStream stream(file);
  try {
    TJPEGHeaderParser parser(stream, everyMarker, TJPEGWalkMode::wmResync);
    while (parser.MoveNext()) {
      for (auto at = parser.CurrentStrayStart(); at < parser.Current()->Offset(); ++at) {
        if (fillBytes || file[static_cast<std::size_t>(at)] != 0xFF) return true;
      }
    }
  } catch (const Exception&) {
    // The walk goes no further: what it passed is all there is to tell.
  }
  return false;
}

}  // namespace vorlanth::test
