#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/exceptions.h"

namespace vorlanth {

// A compressed stream that cannot be unpacked: damaged or cut short. Kept
// with the inflater, as a class library keeps it with its zlib unit.
class EZDecompressionError : public Exception {
 public:
  using Exception::Exception;
};

// Compressed data that unpacks to more than its reader accepts.
class EZOutputLimitError : public EZDecompressionError {
 public:
  using EZDecompressionError::EZDecompressionError;
};

// The data a zlib stream holds (a zlib header, deflate blocks, the Adler-32
// checksum), unpacked in memory that grows as it is produced and never past
// maxOutput bytes. EZOutputLimitError when the data would be larger than
// that; EZDecompressionError, saying what is wrong, when the stream is
// damaged or cut short. Bytes after the checksum are not read.
std::vector<std::uint8_t> InflateZlib(std::span<const std::uint8_t> stream, std::size_t maxOutput);

}  // namespace vorlanth
