/*
 * Scales a JPEG thumbnail into a bounding box. FitInto computes the largest size with the same
 * proportions, and CreateScaledJPEG draws the source onto a bitmap of that size, then assigns it
 * to the target.
 */
#include "metadata/exif/thumbnail_scaling.h"

#include <cmath>

#include "platform/bitmap.h"
#include "platform/jpeg_image.h"

namespace vorlanth {

namespace {

// The default rounding mode rounds halves to even.
int Rounded(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

TPixelSize FitInto(int width, int height, int maxWidth, int maxHeight) {
  if (width == 0 || height == 0) return {};
  const double ratio = static_cast<double>(width) / height;
  TPixelSize size;
  if (height < width) {
    // Landscape pictures fit the width first: 400x300 into 160x160 gives 160x120. The height
    // overflows only when the box is flatter than the picture, and then the height is fitted
    // instead.
    size = {maxWidth, Rounded(maxWidth / ratio)};
    if (size.Height > maxHeight) size = {Rounded(ratio * maxHeight), maxHeight};
  } else {
    size = {Rounded(ratio * maxHeight), maxHeight};
    if (size.Width > maxWidth) size = {maxWidth, Rounded(maxWidth / ratio)};
  }
  return size;
}

void CreateScaledJPEG(const TJPEGImage& source, TJPEGImage& target, int maxWidth, int maxHeight) {
  const TPixelSize size = FitInto(source.Width(), source.Height(), maxWidth, maxHeight);
  TBitmap bitmap(size.Width, size.Height);
  if (!source.Empty()) source.Draw(bitmap);
  target.Assign(bitmap);
}

}  // namespace vorlanth
