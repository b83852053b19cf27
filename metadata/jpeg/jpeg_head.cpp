/*
 * Reads a JPEG head, from SOI up to the first SOS, into a TJPEGHead. WalkHead drives the resyncing
 * segment parser over every marker and records each segment with its stray start and identity. It
 * stops at the first SOS and turns read failures into structure errors. ReadJPEGHead runs the walk
 * over a prefix buffer capped at MaxJPEGHeadSize plus one segment, and WalkJPEGHead runs it over
 * bytes already in memory. Both keep only the bytes before RestOffset.
 */
#include "metadata/jpeg/jpeg_head.h"

#include <array>

#include "metadata/core/exceptions.h"
#include "metadata/core/file_kind.h"
#include "metadata/core/stream_helper.h"
#include "metadata/jpeg/markers.h"
#include "metadata/jpeg/prefix_buffer_stream.h"
#include "metadata/jpeg/segment_parser.h"
#include "platform/exceptions.h"
#include "platform/memory_stream.h"

namespace vorlanth {

namespace {

// Room for the SOS header that ends a head of MaxJPEGHeadSize bytes.
constexpr std::int64_t kLastSegmentRoom = 4 + 65535;

// All 256 byte values are included, so the parser hands every segment it finds to the walk instead
// of seeking past any.
constexpr TJPEGMarkerSet EveryMarker() {
  TJPEGMarkerSet markers;
  for (int marker = 0; marker <= 0xFF; ++marker) markers.Include(static_cast<std::uint8_t>(marker));
  return markers;
}

// Walks the head with the one segment parser in its decoder-like mode and
// fills in everything but the bytes.
TJPEGHead WalkHead(TStream& stream) {
  // Checked before the parser's own SOI test so that a file which is not a JPEG is refused with a
  // message naming what it looks like.
  RequireStartOfImage(stream);
  TJPEGHead head;
  try {
    TJPEGHeaderParser parser(stream, EveryMarker(), TJPEGWalkMode::wmResync);
    while (parser.MoveNext()) {
      const IFoundJPEGSegment& segment = *parser.Current();
      // An EOI before any SOS leaves the loop and ends in the missing-scan error below.
      if (segment.Marker() == JPEGMarker::EOI) break;
      if (segment.Marker() == JPEGMarker::SOS) {
        if (!head.FrameHeader) throw EJPEGStructureError(messages::SNoFrameHeader);
        // The stray and fill bytes in front of the SOS count as the rest, so the head ends where
        // they start.
        head.RestOffset = parser.CurrentStrayStart();
        head.ScanOffset = segment.Offset();
        head.ScanHeaderEnd = segment.Offset() + segment.TotalSize();
        // Checked only once the SOS is read; the prefix buffer allows kLastSegmentRoom beyond the
        // limit so that this header can still be reached.
        if (head.RestOffset > MaxJPEGHeadSize) throw EJPEGStructureError(messages::SHeadTooLarge);
        return head;
      }
      // Only the first frame header is kept; the index is taken before the push, so it is the one
      // this segment gets.
      if (!head.FrameHeader && AnyFrameHeaderMarkers.Contains(segment.Marker())) {
        head.FrameHeader = head.Segments.size();
      }
      head.Segments.push_back({segment.Marker(), parser.CurrentStrayStart(), segment.Offset(), segment.TotalSize(),
                               IdentifySegment(segment.Marker(), parser.Current()->Data().Bytes())});
    }
  } catch (const EReadError&) {
    // A read error here means the stream ended before the walk reached an SOS.
    throw EJPEGStructureError(messages::SFileEndsInsideHead);
  }
  // Reached when an EOI came first or the parser found no further marker.
  throw EJPEGStructureError(messages::SNoStartOfScan);
}

}  // namespace

// Refuses a stream that does not start with SOI, saying what it holds instead.
void RequireStartOfImage(TStream& stream) {
  TFileSignature first{};
  const auto bytes = ReadFileSignature(stream, first);
  if (bytes.empty()) throw EJPEGStructureError(messages::SEmptyFile);
  if (bytes.size() < 2 || bytes[0] != JPEGStartOfImage[0] || bytes[1] != JPEGStartOfImage[1]) {
    throw EJPEGStructureError(DescribeNotJPEG(bytes));
  }
}

std::span<const std::uint8_t> TJPEGHead::BytesOf(const TJPEGHeadSegment& segment) const {
  return std::span(Bytes).subspan(static_cast<std::size_t>(segment.Offset), segment.TotalSize);
}

std::span<const std::uint8_t> TJPEGHead::DataOf(const TJPEGHeadSegment& segment) const {
  // Skips the marker alone for standalone markers, or the marker and length field for the others.
  // Example: an APP1 with TotalSize 20 has 16 data bytes.
  return BytesOf(segment).subspan(HasNoLengthField(segment.Marker) ? 2 : 4);
}

TJPEGHead ReadJPEGHead(TStream& source) {
  TPrefixBufferStream stream(source, MaxJPEGHeadSize + kLastSegmentRoom, messages::SHeadTooLarge);
  TJPEGHead head = WalkHead(stream);
  // The SOS header read past RestOffset is dropped, and the buffer is freed with the hand-over.
  head.Bytes = stream.TakePrefix(head.RestOffset);
  return head;
}

TJPEGHead WalkJPEGHead(std::span<const std::uint8_t> bytes) {
  TReadOnlyMemoryStream stream(bytes);
  TJPEGHead head = WalkHead(stream);
  // RestOffset lies before ScanHeaderEnd, which the walk read, so it is within bytes.
  head.Bytes.assign(bytes.begin(), bytes.begin() + head.RestOffset);
  return head;
}

}  // namespace vorlanth
