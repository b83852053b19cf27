#pragma once

#include <optional>

#include "metadata/jpeg/scan_data_end.h"
#include "metadata/scan/leak_report.h"
#include "metadata/xmp/xmp_segment.h"
#include "platform/stream.h"

namespace vorlanth {

// Everything in a JPEG file that tells about the person behind the photo,
// wherever it lies: the marker segments before the first scan and between
// the scans, the images a multi-picture index points at (their heads too),
// and any data after the end of the picture. Independent of what a cleaning
// removes, so that it can check a cleaned file.
//
// The stream is read from its position, which must hold SOI
// (EInvalidJPEGHeader otherwise), and only in pieces: the segments one by
// one and the picture data in blocks, whatever the file's size. Damage met
// later ends that part of the scan with a finding; nothing is read outside
// the stream, and every length from the file is checked against it first.
//
// The picture data are read to find the segments between the scans and
// where the picture ends, which costs about as much as reading the file,
// unless pictureData gives what a walk of this stream's picture data
// (FindEndOfScanData from its first SOS) already found: then only the
// segments it lists and what follows the picture are read. parsedXMP, an
// XMP segment of the file's own head whose document is at hand, spares the
// parse of its packet.
TLeakReport ScanJPEGForLeaks(TStream& stream, const std::optional<TPictureData>& pictureData = std::nullopt,
                             const std::optional<TParsedXMPSegment>& parsedXMP = std::nullopt);

}  // namespace vorlanth
