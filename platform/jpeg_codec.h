#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/bitmap.h"

namespace vorlanth {

struct TJPEGSize {
  int Width = 0;
  int Height = 0;
};

// The picture size from the header of a JPEG stream, read as far as the first
// scan and no further. EJPEGError when the bytes are not a JPEG stream.
TJPEGSize ReadJPEGSize(std::span<const std::uint8_t> bytes);

// Decodes a JPEG stream to RGB pixels, at the smallest of libjpeg's reduced
// sizes (1/8 to 8/8) that is still at least minWidth x minHeight, or at full
// size. EJPEGError when the data cannot be decoded or the header announces
// more than kMaxBitmapPixels pixels, before anything is allocated for them.
TBitmap DecodeJPEG(std::span<const std::uint8_t> bytes, int minWidth, int minHeight);

// Encodes a non-empty bitmap as a baseline JPEG stream; quality 1 to 100.
std::vector<std::uint8_t> EncodeJPEG(const TBitmap& bitmap, int quality);

}  // namespace vorlanth
