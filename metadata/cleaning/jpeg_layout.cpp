/*
 * Hands a JPEG layout's cleaning and checking to the JPEG head functions, and finds the first Exif
 * segment in the head's order.
 */
#include "metadata/cleaning/jpeg_layout.h"

#include "metadata/cleaning/cleaned_file_writing.h"
#include "metadata/cleaning/exif_block_reading.h"

namespace vorlanth {

TCleanedHead TJPEGLayout::Clean(const TCleaningRules& rules, TStream& source) const {
  return CleanJPEGHead(FHead, rules, source);
}

void TJPEGLayout::CheckWritten(TFileStream& output, const TCleanedHead& cleaned, const TCleaningRules& rules) const {
  CheckWrittenJPEGFile(FHead, cleaned, rules, output);
}

// The stream goes unused, because the head already holds each segment's bytes.
std::optional<TFirstExifBlock> TJPEGLayout::FirstExifBlock(TStream&) const {
  for (const TJPEGHeadSegment& segment : FHead.Segments) {
    if (segment.Identity.Kind != TSegmentKind::skExif) continue;
    const auto data = FHead.DataOf(segment);
    // Only the first Exif segment counts, even a damaged one; ReadExifBlock supplies its damage
    // report.
    return TFirstExifBlock{{data.begin(), data.end()}, ReadExifBlock(FHead, segment).Damage};
  }
  return std::nullopt;
}

}  // namespace vorlanth
