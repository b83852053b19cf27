/*
 * Finds the 0xFF 0xD9 pair that ends entropy-coded data by reading 64 KiB blocks through one
 * reused scratch buffer. memchr jumps to each 0xFF, and the byte after it decides whether the
 * search ends, skips the pair, or goes on from a fill byte.
 */
#include "metadata/scan/scan_data_end.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vorlanth {

namespace {

constexpr std::int64_t kBlockSize = 1 << 16;
constexpr std::uint8_t kEOI = 0xD9, kFill = 0xFF;

}  // namespace

std::optional<std::int64_t> FindEndOfScanData(TStream& stream, std::int64_t from) {
  const std::int64_t size = stream.Size();
  std::vector<std::uint8_t> scratch;
  std::int64_t block = from;
  while (block < size) {
    stream.SetPosition(block);
    const auto count = static_cast<std::size_t>(std::min(kBlockSize, size - block));
    const auto bytes = TakeBytes(stream, count, scratch);
    std::size_t i = 0;
    while (true) {
      const void* found = i < count ? std::memchr(bytes.data() + i, 0xFF, count - i) : nullptr;
      if (!found) {
        block += static_cast<std::int64_t>(count);
        break;
      }
      const auto at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - bytes.data());
      if (at + 1 == count) {
        // The pair straddles two blocks: the next block starts with its 0xFF.
        if (block + static_cast<std::int64_t>(count) == size) return std::nullopt;
        block += static_cast<std::int64_t>(at);
        break;
      }
      if (bytes[at + 1] == kEOI) return block + static_cast<std::int64_t>(at);
      // After 0xFF 0xFF, the second byte may start the marker, so the search resumes on it. A
      // stuffed 0x00 or any other marker code is skipped together with its 0xFF.
      i = bytes[at + 1] == kFill ? at + 1 : at + 2;
    }
  }
  return std::nullopt;
}

}  // namespace vorlanth
