/*
 * Tells Exif and XMP APP1 segments apart by running the container's header recognisers over each
 * segment's data in a read-only memory stream. It also finds where a segment's stray bytes stop by
 * stepping back over its fill bytes.
 */
#include "metadata/image/head_segments.h"

#include "metadata/core/stream_helper.h"
#include "metadata/jpeg/markers.h"
#include "platform/memory_stream.h"

namespace vorlanth {

namespace {

bool HasHeader(std::span<const std::uint8_t> data, bool (*recogniser)(TStream&, bool)) {
  TReadOnlyMemoryStream stream(data);
  return recogniser(stream, false);
}

}  // namespace

bool IsExifSegment(const TJPEGHead& head, const TJPEGHeadSegment& segment) {
  return segment.Marker == JPEGMarker::APP1 && HasHeader(head.DataOf(segment), HasExifHeader);
}

bool IsXMPSegment(const TJPEGHead& head, const TJPEGHeadSegment& segment) {
  return segment.Marker == JPEGMarker::APP1 && HasHeader(head.DataOf(segment), HasXMPHeader);
}

std::int64_t StrayBytesEnd(const TJPEGHead& head, const TJPEGHeadSegment& segment) {
  std::int64_t end = segment.Offset;
  while (end > segment.StrayStart && head.Bytes[static_cast<std::size_t>(end - 1)] == 0xFF) --end;
  return end;
}

}  // namespace vorlanth
