#pragma once

#include "metadata/scan/leak_report.h"
#include "platform/stream.h"

namespace vorlanth {

// What a WebP file tells about the person behind it, chunk by chunk, as
// ScanJPEGForLeaks tells it of a JPEG file: every chunk listed in file
// order, the EXIF chunk through the Exif scanner, the XMP packet through
// the XMP scanner, chunks not known as data not understood, and the data
// after the RIFF container. Damage ends the walk with a finding; every
// size is checked against the stream before it is read.
// EPictureStructureError when the stream holds no WebP signature.
TLeakReport ScanWebPForLeaks(TStream& stream);

}  // namespace vorlanth
