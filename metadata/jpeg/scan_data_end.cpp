#include "metadata/jpeg/scan_data_end.h"

#include <algorithm>
#include <cstring>

#include "metadata/jpeg/markers.h"
#include "platform/cancellation.h"

namespace vorlanth {

namespace {

constexpr std::int64_t kBlockSize = 1 << 16;
constexpr std::uint8_t kFill = 0xFF;
// Marker bytes below this one are no markers a decoder acts on: 0x00 is a
// stuffed byte, TEM and the reserved ones carry no length.
constexpr std::uint8_t kFirstSegmentMarker = 0xC0;

bool StartsASegment(std::uint8_t marker) { return marker >= kFirstSegmentMarker && !HasNoLengthField(marker); }

}  // namespace

std::optional<std::int64_t> FindEndOfScanData(TStream& stream, std::int64_t from,
                                              std::vector<TJPEGHeadSegment>* passed) {
  const std::int64_t size = stream.Size();
  std::vector<std::uint8_t> scratch;
  std::int64_t block = from;
  // The first of the fill bytes (0xFF) in front of the marker looked at, which
  // may stand in an earlier block; -1 when none stands there.
  std::int64_t fillStart = -1;
  while (block < size) {
    // A picture of gigabytes takes a while: a request to stop is heard between blocks.
    StopIfCancelled();
    stream.SetPosition(block);
    const auto count = static_cast<std::size_t>(std::min(kBlockSize, size - block));
    const auto bytes = TakeBytes(stream, count, scratch);
    // Where the next block starts: after this one, or at a marker whose
    // bytes this one does not hold in full.
    std::int64_t next = block + static_cast<std::int64_t>(count);
    std::size_t i = 0;
    while (i < count) {
      const void* found = std::memchr(bytes.data() + i, kFill, count - i);
      if (!found) break;
      const auto at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - bytes.data());
      const std::int64_t offset = block + static_cast<std::int64_t>(at);
      if (at + 1 == count) {
        if (offset + 1 == size) return std::nullopt;
        next = offset;
        break;
      }
      const std::uint8_t marker = bytes[at + 1];
      if (marker == JPEGMarker::EOI) return offset;
      if (marker == kFill) {
        if (fillStart < 0) fillStart = offset;
        i = at + 1;
        continue;
      }
      const std::int64_t strayStart = fillStart < 0 ? offset : fillStart;
      fillStart = -1;
      if (!StartsASegment(marker)) {
        i = at + 2;
        continue;
      }
      if (at + 4 > count) {
        if (offset + 4 > size) return std::nullopt;
        // Read again from its 0xFF in the next block, with its fill bytes.
        fillStart = strayStart == offset ? -1 : strayStart;
        next = offset;
        break;
      }
      const std::int64_t length = (bytes[at + 2] << 8) | bytes[at + 3];
      const std::int64_t end = offset + 2 + length;
      if (length < 2 || end > size) return std::nullopt;
      if (passed) passed->push_back({marker, strayStart, offset, static_cast<std::uint32_t>(2 + length)});
      if (end >= block + static_cast<std::int64_t>(count)) {
        next = end;
        break;
      }
      i = static_cast<std::size_t>(end - block);
    }
    block = next;
  }
  return std::nullopt;
}

}  // namespace vorlanth
