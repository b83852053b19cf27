/*
 * Holds the reading and end-of-walk reporting that scans of chunked files share: a size-capped
 * read of one chunk's data, and one region for whatever follows the walk.
 */
#include "metadata/scan/chunk_scan.h"

#include "metadata/scan/trailer_leaks.h"

namespace vorlanth {

namespace {

// The most of one chunk read into memory.
constexpr std::int64_t kMaxChunkRead = 64 << 20;

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadChunkForScan(TStream& stream, std::int64_t offset, std::int64_t size,
                                                          const TFindingSink& sink) {
  // A chunk over 64 MiB is only reported with its size; nothing of it is read.
  if (size > kMaxChunkRead) {
    sink.Add(TLeakClass::lcText, "chunk too large to read", ByteCountText(size));
    return std::nullopt;
  }
  std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
  stream.SetPosition(offset);
  stream.ReadBuffer(data.data(), data.size());
  return data;
}

void ScanAfterChunks(TStream& stream, const std::string& damage, std::int64_t damageOffset, std::int64_t end,
                     std::int64_t fileSize, TLeakReport& report) {
  // Damage wins: when the walk stopped on it, everything from damageOffset to the end is one
  // damaged region and no trailer is scanned.
  if (!damage.empty()) {
    AddRegion(report, damageOffset, fileSize - damageOffset, "damaged data", "damaged data")
        .Add(TLeakClass::lcText, "damaged structure", damage);
  } else if (end < fileSize) {
    const std::int64_t size = fileSize - end;
    ScanDataAfterPicture(stream, end, fileSize, size, AddRegion(report, end, size, "trailer", "trailer"));
  }
}

}  // namespace vorlanth
