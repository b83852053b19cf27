#include "metadata/scan/jpeg_head_scan.h"

#include <optional>
#include <set>

#include "metadata/jpeg/segment_kind.h"
#include "metadata/jpeg/segment_parser.h"
#include "metadata/scan/extended_xmp.h"
#include "metadata/scan/segment_scanners.h"
#include "metadata/scan/vendor_blocks.h"
#include "platform/exceptions.h"

namespace vorlanth {

namespace {

constexpr std::int64_t kSegmentHeaderSize = 4;  // 0xFF, marker, length

TJPEGMarkerSet EveryMarker() {
  TJPEGMarkerSet markers;
  for (int marker = 0; marker < 256; ++marker) markers.Include(static_cast<std::uint8_t>(marker));
  return markers;
}

class THeadWalk {
 public:
  THeadWalk(const std::string& imagePrefix, TLeakReport& report, const TParsedXMPSegment* parsedXMP = nullptr)
      : FPrefix(imagePrefix), FReport(report), FParsedXMP(parsedXMP) {}

  // data: the segment's data after its length field, which starts at
  // offset + 4 in the stream.
  void Segment(std::uint8_t marker, std::int64_t offset, std::int64_t totalSize, std::span<const std::uint8_t> data,
               THeadScan& scan) {
    const TSegmentIdentity identity = IdentifySegment(marker, data);
    const TFindingSink sink = Listed({marker, offset, totalSize, identity.Name, {}, identity.Kind}, identity.Name);
    if (identity.Kind == TSegmentKind::skExtendedXMP && !FFirstExtendedXMP) FFirstExtendedXMP = sink;
    Guarded(sink, [&] { Dispatch(identity, data, offset + kSegmentHeaderSize, sink, scan); });
  }

  // The findings of the packets and vendor records put together from pieces
  // go into the segment of the first piece.
  void Finish() const {
    FVendorBlocks.Finish();
    if (!FFirstExtendedXMP) return;
    Guarded(*FFirstExtendedXMP, [&] { FExtendedXMP.Finish(*FFirstExtendedXMP); });
  }

  // Lists a stretch of the image (its kind without the image's name) and
  // gives the sink of its findings, which go under the segment name given.
  TFindingSink Listed(TSegmentInfo segment, const std::string& segmentName) {
    segment.Kind = FPrefix + segment.Kind;
    FReport.Segments.push_back(std::move(segment));
    return {FReport, FReport.Segments.size() - 1, FPrefix, segmentName};
  }

 private:
  // The scanners turn the damage they know into findings; anything else
  // they meet still ends in a finding, never in a failed scan.
  template <class Scan>
  static void Guarded(const TFindingSink& sink, Scan scan) {
    try {
      scan();
    } catch (const Exception& error) {
      sink.Add(TLeakClass::lcText, "unreadable data", error.Message());
    }
  }

  void Dispatch(const TSegmentIdentity& identity, std::span<const std::uint8_t> data, std::int64_t dataOffset,
                const TFindingSink& sink, THeadScan& scan) {
    const auto payload = data.subspan(identity.SignatureSize);
    switch (identity.Kind) {
      case TSegmentKind::skStructure:
      case TSegmentKind::skICCProfile:
      case TSegmentKind::skAdobe:
        // The picture's own structure: kept by every cleaning, so no finding.
        return;
      case TSegmentKind::skJFIF:
        return ScanJFIFSegment(data, sink);
      case TSegmentKind::skJFXX:
        return ScanJFXXSegment(data, sink);
      case TSegmentKind::skExif:
        return ScanExifBlock(payload, sink);
      case TSegmentKind::skXMP:
        if (FParsedXMP && FParsedXMP->Offset + kSegmentHeaderSize == dataOffset) {
          return ScanXMPDocument(FParsedXMP->Document.get(), payload.size(), sink);
        }
        return ScanXMPPacket(payload, sink);
      case TSegmentKind::skExtendedXMP:
        return FExtendedXMP.Add(data, sink);
      case TSegmentKind::skMPF:
        return IndexedImages(data, dataOffset, sink, scan);
      case TSegmentKind::skFPXR:
        return ScanFPXRSegment(data, sink);
      case TSegmentKind::skDucky:
        return ScanDuckySegment(data, sink);
      case TSegmentKind::skPictureInfo:
        return ScanPictureInfoSegment(data, sink);
      case TSegmentKind::skPhotoshop:
        return ScanPhotoshopSegment(data, sink);
      case TSegmentKind::skComment:
        return ScanCommentSegment(data, sink);
      case TSegmentKind::skVendor:
        return FVendorBlocks.Add(data, sink);
    }
  }

  void IndexedImages(std::span<const std::uint8_t> data, std::int64_t dataOffset, const TFindingSink& sink,
                     THeadScan& scan) {
    std::vector<TMPFEntry> entries;
    try {
      entries = ReadMPFEntries(data);
    } catch (const Exception&) {
      sink.Add(TLeakClass::lcText, "unreadable MPF index", ByteCountText(static_cast<long long>(data.size())));
      return;
    }
    // Offsets count from the index's TIFF header.
    const std::int64_t base = dataOffset + static_cast<std::int64_t>(MPFHeaderSize);
    for (std::size_t k = 0; k < entries.size(); ++k) {
      // The first entry is the file's own picture, at offset 0; an index
      // that names an image twice holds it once.
      if (entries[k].Offset == 0 || !FIndexedOffsets.insert(base + entries[k].Offset).second) continue;
      scan.IndexedImages.push_back(
          {static_cast<int>(k + 1), base + entries[k].Offset, entries[k].Size, entries[k].Attribute});
    }
  }

  std::string FPrefix;
  TLeakReport& FReport;
  const TParsedXMPSegment* FParsedXMP;
  TExtendedXMPAssembler FExtendedXMP;
  TVendorBlocks FVendorBlocks;
  std::optional<TFindingSink> FFirstExtendedXMP;
  std::set<std::int64_t> FIndexedOffsets;
};

}  // namespace

THeadScan ScanJPEGHead(TStream& stream, std::int64_t start, std::int64_t limit, const std::string& imagePrefix,
                       TLeakReport& report, const TParsedXMPSegment* parsedXMP) {
  THeadScan scan;
  THeadWalk walk(imagePrefix, report, parsedXMP);
  stream.SetPosition(start);
  scan.Position = start + 2;
  try {
    const auto parser = EnumerateJPEGSegments(stream, EveryMarker());
    // The parser is asked for no segment after SOS: past it, it would read
    // all of the scan data at once to find the EOI.
    while (parser->MoveNext()) {
      const auto segment = parser->Current();
      walk.Segment(segment->Marker(), segment->Offset(), segment->TotalSize(), segment->Data().Bytes(), scan);
      scan.Position = segment->Offset() + segment->TotalSize();
      if (segment->Marker() == JPEGMarker::SOS) {
        scan.End = THeadScan::TEnd::heScanData;
        break;
      }
      if (segment->Marker() == JPEGMarker::EOI) {
        scan.End = THeadScan::TEnd::heEOI;
        break;
      }
    }
  } catch (const EReadError&) {
    scan.End = THeadScan::TEnd::heDamaged;
  }
  if (scan.End == THeadScan::TEnd::heStreamEnd && scan.Position < limit) scan.End = THeadScan::TEnd::heDamaged;
  if (scan.End == THeadScan::TEnd::heDamaged && scan.Position < limit) {
    walk.Listed({0, scan.Position, limit - scan.Position, "unreadable data"}, "JPEG")
        .Add(TLeakClass::lcText, "unreadable structure",
             ByteCountText(limit - scan.Position) + " from offset " + std::to_string(scan.Position) + " not examined");
  }
  walk.Finish();
  return scan;
}

void ScanSegmentsBetweenScans(TStream& stream, const std::vector<TJPEGHeadSegment>& segments, TLeakReport& report) {
  THeadWalk walk("", report);
  // An index there points at nothing that a decoder of the picture reads.
  THeadScan ignored;
  std::vector<std::uint8_t> scratch;
  for (const TJPEGHeadSegment& segment : segments) {
    stream.SetPosition(segment.Offset + kSegmentHeaderSize);
    const auto data = TakeBytes(stream, static_cast<std::size_t>(segment.TotalSize - kSegmentHeaderSize), scratch);
    walk.Segment(segment.Marker, segment.Offset, segment.TotalSize, data, ignored);
  }
  walk.Finish();
}

}  // namespace vorlanth
