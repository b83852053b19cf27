#pragma once

#include <cstdint>
#include <span>

namespace vorlanth {

// The CRC-32 a PNG chunk ends with, over its type and data; fed in pieces,
// so a chunk of any size is checked in blocks: start with 0, pass each
// result back in.
std::uint32_t UpdatePNGCrc(std::uint32_t crc, std::span<const std::uint8_t> bytes);

}  // namespace vorlanth
