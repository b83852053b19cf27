/*
 * Builds segment objects. A user segment saves its source object into its data stream. A found
 * segment reads its data from the stream it was found in and remembers where its marker stood.
 */
#include "metadata/jpeg/segment.h"

#include "metadata/jpeg/markers.h"
#include "platform/exceptions.h"

namespace vorlanth {

TUserJPEGSegment::TUserJPEGSegment(std::uint8_t marker, IStreamPersist* source) : FMarker(marker) {
  if (source != nullptr) {
    source->SaveToStream(FData);
    FData.SetPosition(0);
  }
}

TFoundJPEGSegment::TFoundJPEGSegment(std::uint8_t marker, std::uint16_t dataLength, TStream& stream)
    : TUserJPEGSegment(marker), FOffset(stream.Position() - (HasNoLengthField(marker) ? 2 : 4)) {
  if (dataLength > 0) {
    // A stream too short for the data raises EReadError before the data stream is sized.
    if (stream.Remaining() < dataLength) throw EReadError();
    FData.SetSize(dataLength);
    stream.ReadBuffer(FData.Memory(), dataLength);
    FData.SetPosition(0);
  }
}

std::uint32_t TFoundJPEGSegment::TotalSize() const {
  const auto dataSize = static_cast<std::uint32_t>(FData.Bytes().size());
  return dataSize + (HasNoLengthField(FMarker) ? 2 : 4);
}

// SOF data hold precision, height and width, big-endian. Example: 08 01 E0 02 80 gives width 640
// and height 480.
unsigned SOFWidth(std::span<const std::uint8_t> data) { return data.size() < 5 ? 0 : data[3] * 256u + data[4]; }

unsigned SOFHeight(std::span<const std::uint8_t> data) { return data.size() < 5 ? 0 : data[1] * 256u + data[2]; }

}  // namespace vorlanth
