#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "metadata/scan/finding_sink.h"
#include "platform/stream.h"

namespace vorlanth {

// What the scan of a file made of chunks (PNG, WebP) shares.

// The data of a chunk, read into memory when it is not too large for that;
// nullopt, with a finding of its size in sink, when it is.
std::optional<std::vector<std::uint8_t>> ReadChunkForScan(TStream& stream, std::int64_t offset, std::int64_t size,
                                                          const TFindingSink& sink);

// Where the walk of the chunks ended, as regions of report: the damage that
// stopped it (from damageOffset), or else the data after the container's
// end, scanned as data after a picture.
void ScanAfterChunks(TStream& stream, const std::string& damage, std::int64_t damageOffset, std::int64_t end,
                     std::int64_t fileSize, TLeakReport& report);

}  // namespace vorlanth
