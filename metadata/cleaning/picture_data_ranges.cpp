#include "metadata/cleaning/picture_data_ranges.h"

#include <algorithm>
#include <iterator>

#include "metadata/jpeg/scan_data_end.h"

namespace vorlanth {

namespace {

constexpr std::int64_t kSegmentHeaderSize = 4;  // 0xFF, marker, length

// Where the source's offset lands in the cleaned file: nullopt when no
// piece keeps it.
class TSourceToCleaned {
 public:
  TSourceToCleaned(const TCleanedHead& cleaned, std::int64_t sourceSize) {
    for (const TPlacedPiece& piece : cleaned.PlacedPieces(sourceSize)) {
      if (!piece.Made) FKept.push_back(piece);
    }
  }

  // The kept ranges stand in the source's order (a search, as a picture may
  // hold many segments that leave).
  std::optional<std::int64_t> operator()(std::int64_t offset) const {
    auto after = std::upper_bound(FKept.begin(), FKept.end(), offset,
                                  [](std::int64_t at, const TPlacedPiece& range) { return at < range.From; });
    if (after == FKept.begin()) return std::nullopt;
    const TPlacedPiece& range = *std::prev(after);
    if (offset >= range.From + range.Size) return std::nullopt;
    return range.At + (offset - range.From);
  }

 private:
  // The source's ranges the cleaned file keeps.
  std::vector<TPlacedPiece> FKept;
};

}  // namespace

TPictureData PictureDataOfCleanedFile(const TPictureData& source, const TCleanedHead& cleaned,
                                      std::int64_t sourceSize) {
  if (!cleaned.Changed) return source;
  const TSourceToCleaned toCleaned(cleaned, sourceSize);
  TPictureData picture;
  if (source.EndOfImage) picture.EndOfImage = toCleaned(*source.EndOfImage);
  for (const TJPEGHeadSegment& segment : source.Segments) {
    const std::optional<std::int64_t> at = toCleaned(segment.Offset);
    if (!at) continue;
    TJPEGHeadSegment moved = segment;
    moved.Offset = *at;
    // Stray bytes in front of a kept segment stay with it, unless the
    // cleaned file starts at the segment (the first SOS without them).
    moved.StrayStart = toCleaned(segment.StrayStart).value_or(*at);
    picture.Segments.push_back(moved);
  }
  return picture;
}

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
