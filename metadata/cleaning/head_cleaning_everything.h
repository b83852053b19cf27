#pragma once

#include "metadata/cleaning/head_cleaning.h"
#include "metadata/jpeg/scan_data_end.h"
#include "metadata/jpeg/segment_kind.h"

namespace vorlanth {

// The cleaning of TCleaningRules::RemoveEverything: the kept segments in a
// canonical order (SOI, JFIF, the orientation's block, then the others in
// the source's order), each without the bytes that stood in front of it.
// picture holds the source's picture data, of which the file keeps what the
// picture needs up to its EOI.
TCleanedHead CleanEverything(const TJPEGHead& head, bool keepOrientation, const TPictureData& picture,
                             std::int64_t sourceSize);

// Whether a segment stays: the picture needs it to be shown as before. Of
// the structure, that is the tables, frame headers and restart intervals;
// standalone markers and the reserved JPGn segments go. A JFIF segment stays
// without its thumbnail.
bool PictureNeeds(std::uint8_t marker, TSegmentKind kind);

// JFIF's data up to its thumbnail: "JFIF\0", version, units, densities,
// then at JFIFThumbnailSizeAt the thumbnail's width and height.
inline constexpr std::size_t JFIFThumbnailSizeAt = 12;
inline constexpr std::size_t JFIFDataWithoutThumbnail = 14;

}  // namespace vorlanth
