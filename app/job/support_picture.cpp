/*
 * Draws the support button's 16 x 16 speech bubble from shapes given as signed distances: a
 * rounded rectangle and a triangular tail make the bubble, and three circles make white dots. Each
 * pixel averages the colours of its 4 x 4 sample points that fall inside a shape. Its alpha is the
 * share of points covered, so edges come out smooth and pixels with no coverage stay all zero.
 */
#include "app/job/support_picture.h"

#include <algorithm>
#include <cmath>

namespace vorlanth {

namespace {

struct TColor {
  double Red;
  double Green;
  double Blue;
};

constexpr TColor kOutline{0x1f, 0x4e, 0x9a};
constexpr TColor kFill{0x3a, 0x7b, 0xd5};
constexpr TColor kDot{0xff, 0xff, 0xff};
// The outline is one pixel wide, centred on the bubble's edge.
constexpr double kHalfPen = 0.5;
constexpr double kDotRadius = 1.2;
constexpr double kDotCentres[] = {4.5, 8.0, 11.5};
constexpr double kDotRow = 6.5;
// Samples per pixel along each axis: smooth edges without a drawing library.
constexpr int kSamples = 4;

// Signed distances, negative inside a shape.
double RoundedRectDistance(double x, double y) {
  // Left 0.5, top 1.5, 15 x 10, corner radius 3.
  constexpr double kCentreX = 8.0, kCentreY = 6.5, kHalfWidth = 7.5, kHalfHeight = 5.0, kRadius = 3.0;
  // qx and qy are how far the point lies beyond each side's straight part. At the centre (8, 6.5),
  // qx = -4.5 and qy = -2, so the result is -2 - 3 = -5, five pixels inside the top edge.
  const double qx = std::abs(x - kCentreX) - kHalfWidth + kRadius;
  const double qy = std::abs(y - kCentreY) - kHalfHeight + kRadius;
  const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
  return outside + std::min(std::max(qx, qy), 0.0) - kRadius;
}

// The bubble's tail, the triangle (3.5, 10.5), (3.5, 14.5), (8, 10.5).
double TailDistance(double x, double y) {
  // The slanted side through (3.5, 14.5) and (8, 10.5), divided by its normal's length so the
  // value is a distance. The largest of the three half-plane values is taken.
  const double slanted = (4.0 * x + 4.5 * y - 79.25) / std::hypot(4.0, 4.5);
  return std::max({3.5 - x, 10.5 - y, slanted});
}

bool InDot(double x, double y) {
  return std::any_of(std::begin(kDotCentres), std::end(kDotCentres),
                     [&](double centre) { return std::hypot(x - centre, y - kDotRow) <= kDotRadius; });
}

// The colour at one point; nullptr outside the picture's shapes.
const TColor* ColorAt(double x, double y) {
  // Dots are tested first, so they lie over both the outline and the fill.
  if (InDot(x, y)) return &kDot;
  const double distance = std::min(RoundedRectDistance(x, y), TailDistance(x, y));
  // Points within half a pen of the edge, on either side, are outline; points deeper inside are
  // fill.
  if (distance > kHalfPen) return nullptr;
  return distance >= -kHalfPen ? &kOutline : &kFill;
}

std::uint32_t Channel(double value) { return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 255.0))); }

}  // namespace

TSupportPicture SupportButtonPixels() {
  TSupportPicture pixels{};
  for (int row = 0; row < kSupportPictureSize; ++row) {
    for (int column = 0; column < kSupportPictureSize; ++column) {
      TColor sum{0, 0, 0};
      int covered = 0;
      for (int i = 0; i < kSamples * kSamples; ++i) {
        // Sample i sits at the centre of cell (i % 4, i / 4) of the pixel's grid; i = 5 gives
        // offsets 0.375, 0.375.
        const double x = column + (i % kSamples + 0.5) / kSamples;
        const double y = row + (i / kSamples + 0.5) / kSamples;
        if (const TColor* color = ColorAt(x, y)) {
          sum = {sum.Red + color->Red, sum.Green + color->Green, sum.Blue + color->Blue};
          ++covered;
        }
      }
      if (covered == 0) continue;
      // Colour is averaged over covered samples only, keeping alpha straight; 8 of 16 covered
      // gives 127.5, rounded to 128.
      const std::uint32_t alpha = Channel(255.0 * covered / (kSamples * kSamples));
      pixels[row * kSupportPictureSize + column] = alpha << 24 | Channel(sum.Red / covered) << 16 |
                                                   Channel(sum.Green / covered) << 8 | Channel(sum.Blue / covered);
    }
  }
  return pixels;
}

}  // namespace vorlanth
