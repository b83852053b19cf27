#pragma once

#include "metadata/scan/leak_report.h"
#include "platform/stream.h"

namespace vorlanth {

// What a HEIF file (HEIC, AVIF) tells about the person behind it, as
// ScanJPEGForLeaks tells it of a JPEG file: every top-level box listed in
// file order, each followed by the items whose data it holds that are no
// picture: the Exif item through the Exif scanner, XMP through the XMP
// scanner, thumbnails as pictures, other metadata as data not understood;
// uuid boxes as data not understood. A file whose structure cannot be read
// is one damaged region; every size is checked against the stream before
// it is read. EPictureStructureError when the stream holds no HEIF signature.
TLeakReport ScanHEIFForLeaks(TStream& stream);

}  // namespace vorlanth
