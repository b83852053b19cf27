#include "metadata/exif/value_byte_order.h"

#include <algorithm>

namespace vorlanth {

namespace {

// Bytes that are swapped together in a big-endian value of this type.
std::size_t SwapUnit(TExifDataType dataType) {
  switch (ElementSize(dataType)) {
    case 1:
      return 1;
    case 2:
      return 2;
    default:
      return dataType == TExifDataType::dtDouble ? 8 : 4;
  }
}

}  // namespace

void SwapValueBytes(std::span<std::uint8_t> bytes, TExifDataType dataType, TTiffByteOrder byteOrder) {
  if (byteOrder != TTiffByteOrder::boBigEndian) return;
  const std::size_t unit = SwapUnit(dataType);
  for (std::size_t at = 0; at + unit <= bytes.size(); at += unit) {
    std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                 bytes.begin() + static_cast<std::ptrdiff_t>(at + unit));
  }
}

}  // namespace vorlanth
