#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/object.h"

namespace vorlanth {

// The most pixels a bitmap may hold, and so the largest picture that is ever
// decoded; a JPEG header announcing more is refused before anything is allocated.
inline constexpr std::int64_t kMaxBitmapPixels = 100'000'000;

// An owned picture of 8-bit RGB pixels, rows top to bottom, three bytes per
// pixel in the order red, green, blue. New pixels are black.
class TBitmap : public TPersistent {
 public:
  TBitmap() = default;
  TBitmap(int width, int height) { SetSize(width, height); }

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  // ERangeError for a negative side or more than kMaxBitmapPixels pixels.
  void SetSize(int width, int height);

  // The pixels of row y, 3 * Width() bytes.
  std::span<std::uint8_t> ScanLine(int y);
  std::span<const std::uint8_t> ScanLine(int y) const;

  // Covers the whole bitmap with source, scaled to fit exactly: every pixel
  // becomes the average of the part of source it covers, weighted by area.
  // An empty source leaves the bitmap as it is.
  void StretchDraw(const TBitmap& source);

 private:
  // Where row y starts in FPixels; ERangeError outside the bitmap.
  std::size_t RowOffset(int y) const;

  int FWidth = 0;
  int FHeight = 0;
  std::vector<std::uint8_t> FPixels;
};

}  // namespace vorlanth
