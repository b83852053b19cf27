#pragma once

#include "metadata/scan/leak_report.h"
#include "platform/stream.h"

namespace vorlanth {

// Everything in a JPEG file that tells about the person behind the photo,
// wherever it lies: the marker segments before the first scan, the images
// a multi-picture index points at (their heads too), and any data after
// the end of the picture. Independent of what a cleaning removes, so that
// it can check a cleaned file.
//
// The stream is read from its position, which must hold SOI
// (EInvalidJPEGHeader otherwise), and only in pieces: the segments one by
// one and the picture data in blocks, whatever the file's size. Damage met
// later ends that part of the scan with a finding; nothing is read outside
// the stream, and every length from the file is checked against it first.
TLeakReport ScanJPEGForLeaks(TStream& stream);

}  // namespace vorlanth
