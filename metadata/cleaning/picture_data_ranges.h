#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "metadata/cleaning/head_cleaning.h"
#include "metadata/jpeg/jpeg_head.h"
#include "metadata/jpeg/scan_data_end.h"
#include "platform/stream.h"

namespace vorlanth {

// Reads the picture data of source, whose head is head, in blocks
// (FindEndOfScanData) and the data of each segment found between its scans,
// whose identity each segment gets.
TPictureData ReadPictureData(TStream& source, const TJPEGHead& head);

// The data (after the length field) of a segment between the scans.
std::span<const std::uint8_t> DataBetweenScans(TStream& source, const TJPEGHeadSegment& segment,
                                               std::vector<std::uint8_t>& scratch);

// Appends to cleaned the source's picture data from begin to end (nullopt:
// to the source's end) as ranges around the segments that leave, each with
// the fill bytes in front of it, and lists those segments as removed. A
// decoder passes over what stands between the scans, so leaving it out
// changes no pixel.
// The source's picture data as the file that cleaned plans holds them, at
// its offsets: the segments that its pieces keep, moved with them, and the
// EOI, when a piece keeps it; those of the source itself when nothing
// changed.
TPictureData PictureDataOfCleanedFile(const TPictureData& source, const TCleanedHead& cleaned, std::int64_t sourceSize);

void AddPictureDataRanges(std::int64_t begin, std::optional<std::int64_t> end,
                          std::span<const TJPEGHeadSegment> leaving, TCleanedHead& cleaned);

}  // namespace vorlanth
