/*
 * Writes JPEG marker segments, checking that the data fits the 16-bit length field before any byte
 * goes out. The stream and segment overloads gather their bytes and pass them to the span
 * overload, which writes the four-byte header and then the data. NewFittingSegment builds a
 * segment and checks its size without writing anything.
 */
#include "metadata/jpeg/segment_writer.h"

#include <vector>

#include "metadata/core/exceptions.h"

namespace vorlanth {

namespace {

void CheckDataSize(std::int64_t size) {
  if (size < 0 || size > MaxJPEGSegmentDataSize) throw EJPEGSegmentTooLarge(size);
}

}  // namespace

void StoreJPEGSegment(TStream& stream, std::uint8_t marker, std::span<const std::uint8_t> data) {
  CheckDataSize(static_cast<std::int64_t>(data.size()));
  // The length word counts its own two bytes: 100 data bytes give 102, written as 0x00 0x66. The
  // check above keeps data.size() + 2 within 65535.
  const auto length = static_cast<std::uint16_t>(data.size() + 2);
  const std::uint8_t header[4] = {0xFF, marker, static_cast<std::uint8_t>(length >> 8),
                                  static_cast<std::uint8_t>(length)};
  stream.WriteBuffer(header, sizeof header);
  stream.WriteBuffer(data);
}

void StoreJPEGSegment(TStream& stream, std::uint8_t marker, TStream& source, std::int64_t count) {
  // A count of 0 rewinds source and takes its whole size, so an empty source writes a segment with
  // no data.
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  CheckDataSize(count);
  std::vector<std::uint8_t> scratch;
  StoreJPEGSegment(stream, marker, TakeBytes(source, static_cast<std::size_t>(count), scratch));
}

void StoreJPEGSegment(TStream& stream, IJPEGSegment& segment) {
  StoreJPEGSegment(stream, segment.Marker(), segment.Data());
}

std::unique_ptr<TUserJPEGSegment> NewFittingSegment(std::uint8_t marker, IStreamPersist& source) {
  auto segment = std::make_unique<TUserJPEGSegment>(marker, &source);
  CheckDataSize(segment->Data().Size());
  return segment;
}

}  // namespace vorlanth
