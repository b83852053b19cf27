#pragma once

#include <cstdint>
#include <span>

#include "metadata/core/stream_helper.h"
#include "metadata/exif/data_type.h"

namespace vorlanth {

// A tag holds its value in host order; a block holds it in its own byte
// order. Turns the bytes of a value of dataType from the one into the other,
// which is the same swap in either direction: 16-bit elements as units, a
// double as one 8-byte unit, every other type of 4 or 8 bytes as 32-bit
// numbers (a fraction is two of them). Nothing changes for little endian.
void SwapValueBytes(std::span<std::uint8_t> bytes, TExifDataType dataType, TTiffByteOrder byteOrder);

}  // namespace vorlanth
