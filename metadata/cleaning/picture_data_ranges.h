#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "metadata/cleaning/head_cleaning.h"
#include "metadata/jpeg/jpeg_head.h"
#include "platform/stream.h"

namespace vorlanth {

// The picture data of a head's source as a decoder reads them, from the
// first SOS on.
struct TPictureData {
  // The EOI marker that ends the picture; nullopt when the file ends first.
  std::optional<std::int64_t> EndOfImage;
  // The marker segments between the scans, the scan headers included, in
  // file order, each with its identity read from the source.
  std::vector<TJPEGHeadSegment> Segments;
};

// Reads the picture data of source, whose head is head, in blocks
// (FindEndOfScanData) and the data of each segment found between its scans.
TPictureData ReadPictureData(TStream& source, const TJPEGHead& head);

// The data (after the length field) of a segment between the scans.
std::span<const std::uint8_t> DataBetweenScans(TStream& source, const TJPEGHeadSegment& segment,
                                               std::vector<std::uint8_t>& scratch);

// Appends to cleaned the source's picture data from begin to end (nullopt:
// to the source's end) as ranges around the segments that leave, each with
// the fill bytes in front of it, and lists those segments as removed. A
// decoder passes over what stands between the scans, so leaving it out
// changes no pixel.
void AddPictureDataRanges(std::int64_t begin, std::optional<std::int64_t> end,
                          std::span<const TJPEGHeadSegment> leaving, TCleanedHead& cleaned);

}  // namespace vorlanth
