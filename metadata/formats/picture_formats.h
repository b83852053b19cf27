#pragma once

#include <memory>
#include <optional>

#include "metadata/cleaning/picture_layout.h"
#include "metadata/scan/leak_report.h"
#include "metadata/scan/leak_scan.h"
#include "platform/stream.h"

namespace vorlanth {

// The formats Vorlanth cleans (JPEG, PNG, WebP, HEIF: HEIC and AVIF), told apart once, by the
// signature a file starts with, never by its name; each is one folder of
// the library behind the same small interface, and the callers here never
// know which one they hold.

// Reads the structure of the file the stream holds from its start, as its
// format walks it, bounded by what the stream holds. EPictureStructureError,
// in plain words, for a file that cannot be cleaned; a file of no format
// cleaned is refused as no JPEG file, naming the kind it looks like.
std::unique_ptr<TPictureLayout> ReadPictureLayout(TStream& source);

// Refuses, from its first bytes alone, a stream of no format cleaned, as
// ReadPictureLayout would once it had read all of it: a pipe that carries
// no picture is told so before it is taken whole.
void RefuseUnlessPicture(TStream& stream);

// What a file of any format cleaned tells about the person behind it, read
// from the stream's start (ScanJPEGForLeaks, ScanPNGForLeaks,
// ScanWebPForLeaks, ScanHEIFForLeaks). pictureData and parsedXMP, the JPEG
// scan's, spare it the walk of a JPEG file's picture data and the parse of
// its XMP packet; the others walk the whole file's structure.
TLeakReport ScanPictureForLeaks(TStream& stream, const std::optional<TPictureData>& pictureData = std::nullopt,
                                const std::optional<TParsedXMPSegment>& parsedXMP = std::nullopt);

}  // namespace vorlanth
