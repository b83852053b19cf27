#pragma once

#include "metadata/scan/leak_report.h"
#include "platform/stream.h"

namespace vorlanth {

// How much of a file the scan reads.
enum class TLeakScanReach {
  // All of it: the picture data is read to find where the picture ends,
  // which costs about as much as reading the file.
  lrWholeFile,
  // The head and the images an index points at, but the picture data only
  // where the file does not end in an EOI marker (0xFF 0xD9); where it
  // does, no data after the picture is looked for. For files whose end is
  // known: a cleaning that ends the file at the picture's EOI, or a file
  // whose head alone was rewritten after a scan of its source. It misses
  // what only the picture data shows: data after the picture that itself
  // ends in 0xFF 0xD9 (a JPEG appended without an index), data between the
  // picture and the images of its index, and segments between the scans.
  lrEndKnown,
};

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
TLeakReport ScanJPEGForLeaks(TStream& stream, TLeakScanReach reach = TLeakScanReach::lrWholeFile);

}  // namespace vorlanth
