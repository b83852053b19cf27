// Walks arbitrary bytes with the segment parser for several marker sets and
// measures the JPEG data length from every plausible start.
#include <cstddef>
#include <cstdint>

#include "metadata/core/exceptions.h"
#include "metadata/jpeg/segment_parser.h"
#include "metadata/jpeg/segment_writer.h"

using namespace vorlanth;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TJPEGMarkerSet sets[] = {
      {JPEGMarker::APP1},
      {JPEGMarker::APP0, JPEGMarker::APP1},
      {JPEGMarker::EOI},
      {JPEGMarker::SOF0, JPEGMarker::SOF2, JPEGMarker::SOS, JPEGMarker::EOI, JPEGMarker::RST0, JPEGMarker::TEM},
  };
  // One stream serves both passes, so each pass first sets its position.
  TMemoryStream stream(std::vector<std::uint8_t>(data, data + size));
  for (const auto& markers : sets) {
    stream.SetPosition(0);
    try {
      TMemoryStream copy;
      for (const auto& segment : EnumerateJPEGSegments(stream, markers)) {
        // Every segment the walk yields must lie wholly inside the input.
        if (segment->Offset() < 0 || segment->Offset() + segment->TotalSize() > stream.Size()) __builtin_trap();
        StoreJPEGSegment(copy, *segment);
        SOFWidth(segment->Data().Bytes());
      }
    } catch (const Exception&) {
    }
  }
  // Each FF D8 pair, the start-of-image marker, is tried as the start of JPEG data.
  for (std::size_t start = 0; start + 1 < size; ++start) {
    if (data[start] != 0xFF || data[start + 1] != 0xD8) continue;
    stream.SetPosition(static_cast<std::int64_t>(start));
    try {
      const std::int64_t length = JPEGDataLength(stream);
      // The length may not pass the input's end. For example, a start at 10 in 100 bytes allows at
      // most 90.
      if (length < 0 || static_cast<std::size_t>(length) > size - start) __builtin_trap();
    } catch (const Exception&) {
    }
    // JPEGDataLength must leave the stream where it found it, even when it throws.
    if (stream.Position() != static_cast<std::int64_t>(start)) __builtin_trap();
  }
  return 0;
}
