#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "metadata/jpeg/jpeg_head.h"

namespace vorlanth {

// What cleaning a head removes and keeps; the one place where that is
// decided. The default removes every Exif block with its thumbnail and keeps
// the XMP packet.
struct TCleaningRules {};

struct TCleanedHead {
  // False when the file holds no Exif to remove: it is to be copied unchanged.
  bool Changed = false;
  // The new head when Changed, SOI included: the cleaned file is these bytes
  // followed by the source from its head's RestOffset on.
  std::vector<std::uint8_t> Bytes;
  // What was salvaged, in plain words without the file's name.
  std::vector<std::string> Notes;
};

// Cleans a head by the rules, as TJpegImageEx cleans a whole picture after
// ExifData().Clear(false): every Exif APP1 segment goes, readable or not; the
// first XMP packet that reads is written anew behind the APP0 segments, which
// come first; every other segment, and every stray byte, stays in its order.
// The fill bytes (0xFF) in front of a segment that moves or goes leave with
// it; those of the segments that stay, stay. An XMP packet that cannot be
// read stays as it was, with a note.
TCleanedHead CleanJPEGHead(const TJPEGHead& head, const TCleaningRules& rules = {});

// The last look at a cleaned file's head before it replaces anything:
// EJPEGStructureError when it still holds an Exif segment or lacks the
// source's frame header (the same marker and bytes).
void CheckCleanedHead(const TJPEGHead& output, const TJPEGHead& source);

}  // namespace vorlanth
