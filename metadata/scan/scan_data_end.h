#pragma once

#include <cstdint>
#include <optional>

#include "platform/stream.h"

namespace vorlanth {

// The offset of the EOI marker that ends the entropy-coded data starting at
// from, or nullopt when the stream ends first. Reads the stream in blocks of
// a fixed size, so that files of any size are searched in little memory.
// An 0xFF in the data is followed by a stuffed 0x00 or a marker, maybe after
// more 0xFF fill bytes, so the search steps over each such pair: the first
// 0xFF 0xD9 pair is the end.
std::optional<std::int64_t> FindEndOfScanData(TStream& stream, std::int64_t from);

}  // namespace vorlanth
