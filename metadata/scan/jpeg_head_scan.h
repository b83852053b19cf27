#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "metadata/jpeg/jpeg_head.h"
#include "metadata/scan/leak_report.h"
#include "metadata/scan/mpf_index.h"
#include "metadata/xmp/xmp_segment.h"
#include "platform/stream.h"

namespace vorlanth {

// An image that the multi-picture index of a head points at.
struct TIndexedImage {
  int Number = 0;           // 2 for the index's second entry...
  std::int64_t Offset = 0;  // in the stream
  std::uint32_t Size = 0;   // as the index gives it
  std::uint32_t Attribute = 0;
};

// How the walk over a head ended.
struct THeadScan {
  enum class TEnd {
    heScanData,   // at the first scan's data
    heEOI,        // after an EOI before any scan
    heDamaged,    // where the structure stopped being readable; reported
    heStreamEnd,  // the stream ended after a whole segment
  };
  TEnd End = TEnd::heStreamEnd;
  // Where the walk stopped: after the SOS or EOI segment, or where damage began.
  std::int64_t Position = 0;
  std::vector<TIndexedImage> IndexedImages;
};

// Walks the marker segments of the JPEG stream at start, which must begin
// with SOI, up to its first scan, listing each segment in the report and
// passing it to the scanner of its kind. imagePrefix names an image inside
// the file ("MPF image 2 "), or is empty for the file's own. Bytes up to
// limit that cannot be walked are a finding.
// parsedXMP, when given, is an XMP segment of the stream whose document the
// walk takes instead of parsing its packet.
THeadScan ScanJPEGHead(TStream& stream, std::int64_t start, std::int64_t limit, const std::string& imagePrefix,
                       TLeakReport& report, const TParsedXMPSegment* parsedXMP = nullptr);

// Lists the marker segments that the search for the picture's end passed
// between its scans and scans each as a head's segment of its kind: a
// decoder passes over them, but what they carry stays in the file. Each lies
// within the stream, as that search found it, and has a length field.
void ScanSegmentsBetweenScans(TStream& stream, const std::vector<TJPEGHeadSegment>& segments, TLeakReport& report);

}  // namespace vorlanth
