#pragma once

namespace vorlanth {

class TJPEGImage;

struct TPixelSize {
  int Width = 0;
  int Height = 0;

  friend bool operator==(const TPixelSize&, const TPixelSize&) = default;
};

// The largest size of the same proportions as width x height that fits into
// maxWidth x maxHeight (scaling up as well as down), each side rounded to the
// nearest whole pixel, halves to even. 0 x 0 when either side is 0.
TPixelSize FitInto(int width, int height, int maxWidth, int maxHeight);

// Makes target a new JPEG of source's picture scaled by FitInto, encoded
// with target's quality setting. Source and target may be the same image.
void CreateScaledJPEG(const TJPEGImage& source, TJPEGImage& target, int maxWidth, int maxHeight);

}  // namespace vorlanth
