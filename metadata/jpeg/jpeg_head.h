#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "metadata/jpeg/segment_kind.h"
#include "platform/stream.h"

namespace vorlanth {

// The most bytes a JPEG head (everything before the first scan) may take.
inline constexpr std::int64_t MaxJPEGHeadSize = 64 * 1024 * 1024;

// One marker segment of a head, as it stands in the file.
struct TJPEGHeadSegment {
  std::uint8_t Marker = 0;
  // The first stray or fill byte that a decoder skips before the segment's
  // own 0xFF; Offset when there is none.
  std::int64_t StrayStart = 0;
  // The 0xFF directly before the marker.
  std::int64_t Offset = 0;
  // Bytes from Offset on: marker, length field and data (2 for a marker
  // without a length field).
  std::uint32_t TotalSize = 0;
  // What the segment is, decided once as the head walk finds it; whoever
  // asks whether it is Exif asks this. The segments that the search for a
  // picture's end passes between its scans do not have it: their data were
  // not at hand there.
  TSegmentIdentity Identity{};
};

// The head of a JPEG file: its bytes up to the first scan and the segments
// they hold. What follows RestOffset is picture data that a cleaned file
// takes over as it is.
struct TJPEGHead {
  // The source's bytes [0, RestOffset).
  std::vector<std::uint8_t> Bytes;
  // Where the first SOS marker begins, its stray and fill bytes included.
  std::int64_t RestOffset = 0;
  // The 0xFF directly before the first SOS marker; RestOffset when no stray
  // or fill bytes stand in front of it.
  std::int64_t ScanOffset = 0;
  // Just past the first SOS segment: a walk of the head reads the bytes up
  // to here and no further.
  std::int64_t ScanHeaderEnd = 0;
  // In file order; the SOI at offset 0 and the SOS are not listed.
  std::vector<TJPEGHeadSegment> Segments;
  // Index in Segments of the first frame header (SOFn of any kind).
  std::optional<std::size_t> FrameHeader;

  // The data of a segment (after its length field), within Bytes.
  std::span<const std::uint8_t> DataOf(const TJPEGHeadSegment& segment) const;
  // The segment's bytes from Offset on, marker included.
  std::span<const std::uint8_t> BytesOf(const TJPEGHeadSegment& segment) const;
};

// EJPEGStructureError, naming the kind of file it looks like, unless the
// stream starts with SOI; reads only its first bytes.
void RequireStartOfImage(TStream& stream);

// Reads the head of the JPEG file in source, from the stream's start, as a
// decoder walks it: bytes that stand where a marker should are skipped up to
// the next marker. Reads what the walk needs and no more than
// MaxJPEGHeadSize plus one segment, so memory does not grow with the file;
// the source's position is left where reading stopped.
// Raises EJPEGStructureError for a file that is not a JPEG (naming what it
// looks like), ends inside its head, has a head over MaxJPEGHeadSize, a
// segment length below 2, no frame header before its first scan, or no scan
// (an EOI, or the end of the file, before any SOS).
TJPEGHead ReadJPEGHead(TStream& source);
// The same over bytes in memory: a cleaned head followed by enough of the
// rest to reach the first SOS, or a whole file.
TJPEGHead WalkJPEGHead(std::span<const std::uint8_t> bytes);

}  // namespace vorlanth
