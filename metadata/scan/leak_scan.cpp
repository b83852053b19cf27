#include "metadata/scan/leak_scan.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "metadata/core/exceptions.h"
#include "metadata/core/stream_helper.h"
#include "metadata/jpeg/markers.h"
#include "metadata/jpeg/scan_data_end.h"
#include "metadata/scan/finding_sink.h"
#include "metadata/scan/jpeg_head_scan.h"
#include "metadata/scan/printable_text.h"
#include "metadata/scan/segment_scanners.h"
#include "metadata/scan/trailer_leaks.h"

namespace vorlanth {

namespace {

// Images inside the file whose heads are scanned; more are reported unread.
constexpr std::size_t kMaxImagesScanned = 16;

struct TRegion {
  std::int64_t Begin;
  std::int64_t End;
};

bool StartsWithSOI(TStream& stream, std::int64_t offset, std::int64_t end) {
  if (end - offset < 2) return false;
  stream.SetPosition(offset);
  return HasJPEGHeader(stream, false);
}

// Regions of [begin, end) that none of the covered regions overlap.
std::vector<TRegion> Uncovered(std::int64_t begin, std::int64_t end, std::vector<TRegion> covered) {
  std::sort(covered.begin(), covered.end(), [](const TRegion& a, const TRegion& b) { return a.Begin < b.Begin; });
  std::vector<TRegion> gaps;
  std::int64_t at = begin;
  for (const TRegion& region : covered) {
    if (region.End <= at) continue;
    if (region.Begin >= end) break;
    if (region.Begin > at) gaps.push_back({at, region.Begin});
    at = std::max(at, region.End);
  }
  if (at < end) gaps.push_back({at, end});
  return gaps;
}

class TFileScan {
 public:
  explicit TFileScan(TStream& stream) : FStream(stream), FSize(stream.Size()) {}

  TLeakReport Run(const std::optional<TPictureData>& pictureData, const std::optional<TParsedXMPSegment>& parsedXMP) {
    const std::int64_t start = FStream.Position();
    if (!HasJPEGHeader(FStream, false)) throw EInvalidJPEGHeader();
    const THeadScan head = ScanJPEGHead(FStream, start, FSize, "", FReport, parsedXMP ? &*parsedXMP : nullptr);
    const std::int64_t pictureEnd = PictureEnd(head, pictureData);
    const std::vector<TRegion> images = IndexedImages(head);
    Trailer(pictureEnd, images);
    std::stable_sort(FReport.Segments.begin(), FReport.Segments.end(),
                     [](const TSegmentInfo& a, const TSegmentInfo& b) { return a.Offset < b.Offset; });
    return std::move(FReport);
  }

 private:
  // Where the main picture ends: after its EOI, or at the end of the stream
  // when it has none or its structure broke off (which the head reported).
  std::int64_t PictureEnd(const THeadScan& head, const std::optional<TPictureData>& pictureData) {
    if (head.End == THeadScan::TEnd::heEOI) return head.Position;
    if (head.End != THeadScan::TEnd::heScanData) return FSize;
    std::vector<TJPEGHeadSegment> betweenScans;
    std::optional<std::int64_t> eoi;
    if (pictureData) {
      // The walk given began at the first SOS, which the head's scan has listed.
      std::copy_if(pictureData->Segments.begin(), pictureData->Segments.end(), std::back_inserter(betweenScans),
                   [&](const TJPEGHeadSegment& segment) { return segment.Offset >= head.Position; });
      eoi = pictureData->EndOfImage;
    } else {
      eoi = FindEndOfScanData(FStream, head.Position, &betweenScans);
    }
    ScanSegmentsBetweenScans(FStream, betweenScans, FReport);
    if (!eoi) return FSize;
    FReport.Segments.push_back({JPEGMarker::EOI, *eoi, 2, "EOI"});
    return *eoi + 2;
  }

  // Each image of the index is a picture; those that are JPEG streams have
  // their heads scanned, one level deep.
  std::vector<TRegion> IndexedImages(const THeadScan& head) {
    std::vector<TRegion> regions;
    for (const TIndexedImage& image : head.IndexedImages) {
      if (image.Offset >= FSize) continue;  // nothing of it is in the file
      const TRegion region{image.Offset, std::min(image.Offset + image.Size, FSize)};
      const std::string name = "image " + std::to_string(image.Number);
      AddRegion(FReport, region.Begin, region.End - region.Begin, "MPF " + name, "MPF")
          .Add(TLeakClass::lcPicture, name,
               ByteCountText(region.End - region.Begin) + ", " + MPFImageType(image.Attribute));
      ScanEmbeddedHead(region, "MPF " + name + " ");
      regions.push_back(region);
    }
    return regions;
  }

  void ScanEmbeddedHead(const TRegion& region, const std::string& prefix) {
    if (FImagesScanned == kMaxImagesScanned || !StartsWithSOI(FStream, region.Begin, region.End)) return;
    ++FImagesScanned;
    ScanJPEGHead(FStream, region.Begin, region.End, prefix, FReport);
  }

  // Everything after the picture that no indexed image accounts for.
  void Trailer(std::int64_t pictureEnd, const std::vector<TRegion>& images) {
    const auto gaps = Uncovered(pictureEnd, FSize, images);
    if (gaps.empty()) return;
    std::int64_t size = 0;
    for (const TRegion& gap : gaps) size += gap.End - gap.Begin;
    const TFindingSink sink = AddRegion(FReport, gaps.front().Begin, size, "trailer", "trailer");
    const TRegion& first = gaps.front();
    if (StartsWithSOI(FStream, first.Begin, first.End)) {
      sink.Add(TLeakClass::lcPicture, "appended image", ByteCountText(size));
      ScanEmbeddedHead(first, "trailer image ");
      return;
    }
    ScanDataAfterPicture(FStream, first.Begin, first.End, size, sink);
  }

  TStream& FStream;
  const std::int64_t FSize;
  TLeakReport FReport;
  std::size_t FImagesScanned = 0;
};

}  // namespace

TLeakReport ScanJPEGForLeaks(TStream& stream, const std::optional<TPictureData>& pictureData,
                             const std::optional<TParsedXMPSegment>& parsedXMP) {
  return TFileScan(stream).Run(pictureData, parsedXMP);
}

}  // namespace vorlanth
