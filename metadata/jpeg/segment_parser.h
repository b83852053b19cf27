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

class TJPEGHeaderParser : public IJPEGHeaderParser {
 public:
  // Raises EInvalidJPEGHeader unless the stream holds SOI at its position.
  TJPEGHeaderParser(TStream& stream, const TJPEGMarkerSet& markers);
  TJPEGHeaderParser(std::unique_ptr<TStream> ownedStream, const TJPEGMarkerSet& markers);

  std::shared_ptr<IFoundJPEGSegment> Current() const override { return FCurrent; }
  bool MoveNext() override;

 private:
  bool FindEOIInScanData();
  void ReleaseStream();

  std::shared_ptr<IFoundJPEGSegment> FCurrent;
  std::uint8_t FLastMarker = 0;
  TJPEGMarkerSet FMarkers;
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
