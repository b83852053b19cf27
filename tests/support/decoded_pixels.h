#pragma once

#include <algorithm>

#include "platform/bitmap.h"
#include "platform/jpeg_image.h"
#include "platform/memory_stream.h"
#include "tests/support/bytes.h"

namespace vorlanth::test {

// The picture's pixels at its full size, as the image class decodes them.
inline TBitmap Decoded(const Bytes& jpeg) {
  TJPEGImage image;
  TMemoryStream stream(jpeg);
  image.LoadFromStream(stream);
  TBitmap bitmap(image.Width(), image.Height());
  image.Draw(bitmap);
  return bitmap;
}

inline bool SamePixels(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    if (!std::ranges::equal(a.ScanLine(y), b.ScanLine(y))) return false;
  }
  return true;
}

}  // namespace vorlanth::test
