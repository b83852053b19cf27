#pragma once

#include <cstdint>
#include <iterator>
#include <memory>

#include "metadata/jpeg/markers.h"
#include "metadata/jpeg/segment.h"

namespace vorlanth {

// Walks the marker segments at the head of a JPEG stream and reports those
// whose marker is in the requested set, in file order. Forward only: it does
// not understand entropy-coded data, so the walk ends at the scan data, except
// that an EOI is looked for there when EOI is requested.
class IJPEGHeaderParser {
 public:
  virtual ~IJPEGHeaderParser() = default;
  // The segment found by the last MoveNext that answered true.
  virtual std::shared_ptr<IFoundJPEGSegment> Current() const = 0;
  virtual bool MoveNext() = 0;
};

// How a walk treats a byte that stands where a marker should begin.
enum class TJPEGWalkMode : std::uint8_t {
  // The walk ends there, as it does on 0xFF 0x00 (a stuffed zero, no
  // marker); after an SOS it looks for the EOI in the scan data when EOI is
  // requested.
  wmStrict,
  // As a decoder reads a head: bytes up to the next 0xFF that is followed by
  // a marker byte (not 0x00; 0xFF fill bytes collapse) are skipped. The walk
  // ends after the first SOS, never looking into scan data, and where the
  // stream ends between segments. A length word below 2 raises
  // EJPEGStructureError instead of wrapping.
  wmResync,
};

class TJPEGHeaderParser : public IJPEGHeaderParser {
 public:
  // Raises EInvalidJPEGHeader unless the stream holds SOI at its position.
  TJPEGHeaderParser(TStream& stream, const TJPEGMarkerSet& markers, TJPEGWalkMode mode = TJPEGWalkMode::wmStrict);
  TJPEGHeaderParser(std::unique_ptr<TStream> ownedStream, const TJPEGMarkerSet& markers);

  std::shared_ptr<IFoundJPEGSegment> Current() const override { return FCurrent; }
  bool MoveNext() override;
  // Where the bytes skipped before Current() began: its first fill byte, or
  // in wmResync its first stray byte; Current()->Offset() when there were none.
  std::int64_t CurrentStrayStart() const { return FCurrentStrayStart; }

 private:
  // Reads up to and including the next marker byte as a decoder finds it;
  // false when the stream ends first.
  bool ReadResyncedMarker(std::uint8_t& marker);
  std::uint16_t ReadDataLength(std::uint8_t marker);
  bool WalkEnded() const;
  bool FindEOIInScanData();
  void ReleaseStream();

  std::shared_ptr<IFoundJPEGSegment> FCurrent;
  std::int64_t FCurrentStrayStart = 0;
  std::uint8_t FLastMarker = 0;
  TJPEGMarkerSet FMarkers;
  TJPEGWalkMode FMode;
  std::int64_t FNextPosition = 0;
  TStream* FStream;
  std::unique_ptr<TStream> FOwnedStream;
};

std::shared_ptr<IJPEGHeaderParser> EnumerateJPEGSegments(TStream& stream, const TJPEGMarkerSet& markers);
// The parser owns the stream and frees it when the walk ends or the parser goes.
std::shared_ptr<IJPEGHeaderParser> EnumerateJPEGSegments(std::unique_ptr<TStream> stream,
                                                         const TJPEGMarkerSet& markers);

// Lets a parser drive a range-for loop once:
//   for (const auto& segment : EnumerateJPEGSegments(stream, {JPEGMarker::APP1})) ...
class TJPEGSegmentIterator {
 public:
  using value_type = std::shared_ptr<IFoundJPEGSegment>;
  using difference_type = std::ptrdiff_t;

  explicit TJPEGSegmentIterator(IJPEGHeaderParser* parser) : FParser(parser), FAtEnd(!parser->MoveNext()) {}
  value_type operator*() const { return FParser->Current(); }
  TJPEGSegmentIterator& operator++() {
    FAtEnd = !FParser->MoveNext();
    return *this;
  }
  bool operator==(std::default_sentinel_t) const { return FAtEnd; }

 private:
  IJPEGHeaderParser* FParser;
  bool FAtEnd;
};

inline TJPEGSegmentIterator begin(const std::shared_ptr<IJPEGHeaderParser>& parser) {
  return TJPEGSegmentIterator(parser.get());
}
inline std::default_sentinel_t end(const std::shared_ptr<IJPEGHeaderParser>&) { return {}; }

// Length of the JPEG stream that starts at the stream's position: up to the
// end of its first EOI, or to the end of the stream when there is none. The
// position is restored.
std::int64_t JPEGDataLength(TStream& stream);

}  // namespace vorlanth
