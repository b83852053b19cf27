#pragma once

#include "metadata/scan/leak_report.h"
#include "platform/stream.h"

namespace vorlanth {

// What a PNG file tells about the person behind it, chunk by chunk, as
// ScanJPEGForLeaks tells it of a JPEG file: every chunk listed in file
// order (its type, a text chunk's keyword with it), the Exif block through
// the Exif scanner, the XMP packet through the XMP scanner, the other text
// chunks classed by their keyword, tIME as a time, chunks not known as
// data not understood, and the data after IEND. Damage ends the walk with
// a finding; every length is checked against the stream before it is read.
// EPictureStructureError when the stream holds no PNG signature.
TLeakReport ScanPNGForLeaks(TStream& stream);

}  // namespace vorlanth
