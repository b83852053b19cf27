#include "metadata/jpeg/segment_parser.h"

#include <cstring>
#include <vector>

#include "metadata/core/exceptions.h"
#include "metadata/core/stream_helper.h"
#include "platform/scope_guard.h"

namespace vorlanth {

TJPEGHeaderParser::TJPEGHeaderParser(TStream& stream, const TJPEGMarkerSet& markers, TJPEGWalkMode mode)
    : FMarkers(markers), FMode(mode), FStream(&stream) {
  const std::int64_t start = stream.Position();
  std::uint8_t soi[2] = {};
  stream.ReadBuffer(soi, sizeof soi);
  if (soi[0] != JPEGStartOfImage[0] || soi[1] != JPEGStartOfImage[1]) throw EInvalidJPEGHeader();
  FNextPosition = start + 2;
}

TJPEGHeaderParser::TJPEGHeaderParser(std::unique_ptr<TStream> ownedStream, const TJPEGMarkerSet& markers)
    : TJPEGHeaderParser(*ownedStream, markers) {
  FOwnedStream = std::move(ownedStream);
}

bool TJPEGHeaderParser::WalkEnded() const {
  return FStream == nullptr || FLastMarker == JPEGMarker::EOI ||
         (FMode == TJPEGWalkMode::wmResync && FLastMarker == JPEGMarker::SOS);
}

bool TJPEGHeaderParser::MoveNext() {
  if (WalkEnded()) return false;
  FCurrent.reset();
  FStream->SetPosition(FNextPosition);
  for (;;) {
    const std::int64_t strayStart = FStream->Position();
    std::uint8_t marker = 0;
    if (FMode == TJPEGWalkMode::wmResync) {
      if (!ReadResyncedMarker(marker)) break;
    } else {
      if (ReadByte(*FStream) != 0xFF) break;
      marker = ReadByte(*FStream);
      while (marker == 0xFF) marker = ReadByte(*FStream);
      // 0xFF 0x00 is never a marker: read as one, its "length" would cover
      // bytes a decoder skips as stray, fill bytes of the next segment among
      // them.
      if (marker == 0) break;
    }
    FLastMarker = marker;
    const std::uint16_t dataLength = ReadDataLength(marker);
    if (FMarkers.Contains(marker)) {
      FCurrent = std::make_shared<TFoundJPEGSegment>(marker, dataLength, *FStream);
      FCurrentStrayStart = strayStart;
      FNextPosition = FStream->Position();
      return true;
    }
    if (WalkEnded()) break;
    FStream->Seek(dataLength, TSeekOrigin::soCurrent);
  }
  if (FMode == TJPEGWalkMode::wmStrict && FLastMarker == JPEGMarker::SOS && FMarkers.Contains(JPEGMarker::EOI) &&
      FindEOIInScanData()) {
    return true;
  }
  ReleaseStream();
  return false;
}

bool TJPEGHeaderParser::ReadResyncedMarker(std::uint8_t& marker) {
  const auto next = [this](std::uint8_t& byte) { return FStream->Read(&byte, 1) == 1; };
  std::uint8_t byte = 0;
  for (;;) {
    do {
      if (!next(byte)) return false;
    } while (byte != 0xFF);
    do {
      if (!next(byte)) return false;
    } while (byte == 0xFF);
    // 0xFF 0x00 is a stuffed zero of stray scan data, not a marker.
    if (byte != 0) {
      marker = byte;
      return true;
    }
  }
}

std::uint16_t TJPEGHeaderParser::ReadDataLength(std::uint8_t marker) {
  if (HasNoLengthField(marker)) return 0;
  const std::uint16_t lengthWord = ReadWord(*FStream, TTiffByteOrder::boBigEndian);
  // In the strict walk a length word below 2 wraps on purpose; the read or
  // seek that follows then runs into the end of the stream.
  if (lengthWord < 2 && FMode == TJPEGWalkMode::wmResync) {
    throw EJPEGStructureError(messages::SSegmentLengthBroken);
  }
  return static_cast<std::uint16_t>(lengthWord - 2);
}

// The walk stopped on the first byte of entropy-coded data. An 0xFF there is
// followed by a stuffed 0x00 or a restart marker, so the first 0xFF 0xD9 pair
// found stepping over every pair is the end of the image.
bool TJPEGHeaderParser::FindEOIInScanData() {
  FNextPosition = FStream->Position();
  const auto n = static_cast<std::size_t>(FStream->Remaining());
  std::vector<std::uint8_t> scratch;
  const auto bytes = TakeBytes(*FStream, n, scratch);
  std::size_t i = 1;
  while (i + 1 < n) {
    // Every byte up to the next 0xFF is stepped over alike: the search for
    // it, many bytes at a time, is most of the work on a large picture.
    const void* pair = std::memchr(bytes.data() + i, 0xFF, n - 1 - i);
    if (pair == nullptr) break;
    i = static_cast<std::size_t>(static_cast<const std::uint8_t*>(pair) - bytes.data());
    if (bytes[i + 1] == JPEGMarker::EOI) {
      FStream->SetPosition(FNextPosition + static_cast<std::int64_t>(i) + 2);
      FCurrent = std::make_shared<TFoundJPEGSegment>(JPEGMarker::EOI, 0, *FStream);
      FLastMarker = JPEGMarker::EOI;
      return true;
    }
    i += 2;
  }
  FStream->Seek(0, TSeekOrigin::soEnd);
  return false;
}

void TJPEGHeaderParser::ReleaseStream() {
  if (FOwnedStream) {
    FOwnedStream.reset();
    FStream = nullptr;
  }
}

std::shared_ptr<IJPEGHeaderParser> EnumerateJPEGSegments(TStream& stream, const TJPEGMarkerSet& markers) {
  return std::make_shared<TJPEGHeaderParser>(stream, markers);
}

std::shared_ptr<IJPEGHeaderParser> EnumerateJPEGSegments(std::unique_ptr<TStream> stream,
                                                         const TJPEGMarkerSet& markers) {
  return std::make_shared<TJPEGHeaderParser>(std::move(stream), markers);
}

std::int64_t JPEGDataLength(TStream& stream) {
  const std::int64_t start = stream.Position();
  TScopeGuard restore([&stream, start] { stream.SetPosition(start); });
  const auto parser = EnumerateJPEGSegments(stream, {JPEGMarker::EOI});
  if (parser->MoveNext()) return parser->Current()->Offset() + parser->Current()->TotalSize() - start;
  return stream.Size() - start;
}

}  // namespace vorlanth
