#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "metadata/jpeg/jpeg_head.h"
#include "platform/stream.h"

namespace vorlanth {

// The picture data of a JPEG stream as a decoder reads them, from the
// first SOS on.
struct TPictureData {
  // The EOI marker that ends the picture; nullopt when the stream ends first.
  std::optional<std::int64_t> EndOfImage;
  // The marker segments between the scans, the scan headers included, in
  // stream order.
  std::vector<TJPEGHeadSegment> Segments;
};

// The offset of the EOI marker that ends the picture whose scan data start
// at from (or whose first SOS, with any stray bytes before it, stands there:
// a head's RestOffset), or nullopt when the stream ends first or a segment
// runs past it. Walks as a decoder reads: in scan data an 0xFF followed by a
// stuffed 0x00, a restart marker or a fill byte is data; any other marker
// with a length field (tables, the next scan's SOS, APPn, COM) is passed over
// by its length, so that bytes 0xFF 0xD9 inside it end nothing. Those
// segments go to passed, when given, in file order, each with the fill
// bytes (0xFF) in front of it from its StrayStart on: leaving a segment out
// without them would join its last fill byte to the bytes after it, which
// may then read as a marker (0xFF 0xD9).
// Reads the stream in blocks of a fixed size, so that files of any size are
// searched in little memory; raises ECancelled between blocks once a
// cancellation is requested.
std::optional<std::int64_t> FindEndOfScanData(TStream& stream, std::int64_t from,
                                              std::vector<TJPEGHeadSegment>* passed = nullptr);

}  // namespace vorlanth
