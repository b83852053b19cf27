#pragma once

#include "tests/support/bytes.h"

namespace vorlanth::test {

// A marker segment as it stands in a file: FF, marker, length, data.
inline Bytes SegmentBytes(int marker, const Bytes& data) {
  const auto length = data.size() + 2;
  Bytes bytes = MakeBytes({0xFF, marker, static_cast<int>(length >> 8), static_cast<int>(length & 0xFF)});
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

inline Bytes SOI() { return MakeBytes({0xFF, 0xD8}); }
inline Bytes EOI() { return MakeBytes({0xFF, 0xD9}); }

// A minimal frame header: precision 8, the size, one component.
inline Bytes SOFData(int width, int height) {
  return MakeBytes({8, height >> 8, height & 0xFF, width >> 8, width & 0xFF, 1, 1, 0x11, 0});
}

}  // namespace vorlanth::test
