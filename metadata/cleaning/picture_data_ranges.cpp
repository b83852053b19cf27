#include "metadata/cleaning/picture_data_ranges.h"

#include "metadata/jpeg/scan_data_end.h"

namespace vorlanth {

namespace {

constexpr std::int64_t kSegmentHeaderSize = 4;  // 0xFF, marker, length

}  // namespace

TPictureData ReadPictureData(TStream& source, const TJPEGHead& head) {
  TPictureData picture;
  picture.EndOfImage = FindEndOfScanData(source, head.ScanOffset, &picture.Segments);
  std::vector<std::uint8_t> scratch;
  for (TJPEGHeadSegment& segment : picture.Segments) {
    segment.Identity = IdentifySegment(segment.Marker, DataBetweenScans(source, segment, scratch));
  }
  return picture;
}

std::span<const std::uint8_t> DataBetweenScans(TStream& source, const TJPEGHeadSegment& segment,
                                               std::vector<std::uint8_t>& scratch) {
  source.SetPosition(segment.Offset + kSegmentHeaderSize);
  return TakeBytes(source, static_cast<std::size_t>(segment.TotalSize - kSegmentHeaderSize), scratch);
}

void AddPictureDataRanges(std::int64_t begin, std::optional<std::int64_t> end,
                          std::span<const TJPEGHeadSegment> leaving, TCleanedHead& cleaned) {
  std::int64_t from = begin;
  for (const TJPEGHeadSegment& segment : leaving) {
    if (from < segment.StrayStart) cleaned.Pieces.push_back({false, from, segment.StrayStart - from});
    cleaned.Removed.push_back({segment.Marker, segment.Identity.Name, segment.Offset, segment.TotalSize});
    from = segment.Offset + segment.TotalSize;
  }
  cleaned.Pieces.push_back({false, from, end ? std::optional(*end - from) : std::nullopt});
}

}  // namespace vorlanth
