/*
 * Checks TBitmap, whose rows from ScanLine hold three bytes per pixel. New pixels are zero, rows
 * outside the height are refused, and a refused size leaves the bitmap empty. StretchDraw scales a
 * source into the destination's size by averaging the source area each target pixel covers.
 * BitmapOf and PixelsOf convert between a bitmap and a row-major list of three-channel values,
 * writing and reading channels in the same order.
 */
#include "platform/bitmap.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

#include "platform/exceptions.h"

namespace vorlanth {
namespace {

using TRGB = std::array<int, 3>;

// A bitmap whose pixels are given row by row.
TBitmap BitmapOf(int width, int height, const std::vector<TRGB>& pixels) {
  TBitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    // The row holds width * 3 bytes, and pixel x starts at x * 3.
    auto line = bitmap.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < 3; ++c) line[x * 3 + c] = static_cast<std::uint8_t>(pixels[y * width + x][c]);
    }
  }
  return bitmap;
}

std::vector<TRGB> PixelsOf(const TBitmap& bitmap) {
  std::vector<TRGB> pixels;
  for (int y = 0; y < bitmap.Height(); ++y) {
    const auto line = bitmap.ScanLine(y);
    for (int x = 0; x < bitmap.Width(); ++x) pixels.push_back({line[x * 3], line[x * 3 + 1], line[x * 3 + 2]});
  }
  return pixels;
}

TEST(Bitmap, NewPixelsAreBlackAndRowsAreBounded) {
  TBitmap bitmap(3, 2);
  EXPECT_EQ(PixelsOf(bitmap), std::vector<TRGB>(6, TRGB{0, 0, 0}));
  // Three pixels of three bytes give 9.
  EXPECT_EQ(bitmap.ScanLine(1).size(), 9u);
  EXPECT_THROW(bitmap.ScanLine(2), ERangeError);
  EXPECT_THROW(bitmap.ScanLine(-1), ERangeError);
}

TEST(Bitmap, RefusesSizesOutsideTheLimit) {
  TBitmap bitmap;
  EXPECT_TRUE(bitmap.Empty());
  EXPECT_THROW(bitmap.SetSize(-1, 5), ERangeError);
  // A refused size, negative or too large, leaves the bitmap as it was.
  EXPECT_THROW(bitmap.SetSize(20000, 20000), ERangeError);
  EXPECT_TRUE(bitmap.Empty());
  // A zero height counts as empty even with a nonzero width.
  bitmap.SetSize(7, 0);
  EXPECT_TRUE(bitmap.Empty());
}

struct TStretchCase {
  const char* Name;
  int SourceWidth, SourceHeight;
  std::vector<TRGB> Source;
  int DestWidth, DestHeight;
  std::vector<TRGB> Expected;
  friend void PrintTo(const TStretchCase& c, std::ostream* os) { *os << c.Name; }
};

class BitmapStretch : public ::testing::TestWithParam<TStretchCase> {};

// Averages round half up: red + blue halves 255 to 127.5, expected as 128. In
// FractionalFootprints, (2*90 + 0) / 3 = 60 and (0 + 2*30) / 3 = 20 for red.
TEST_P(BitmapStretch, AveragesByCoveredArea) {
  const TStretchCase& c = GetParam();
  TBitmap dest(c.DestWidth, c.DestHeight);
  dest.StretchDraw(BitmapOf(c.SourceWidth, c.SourceHeight, c.Source));
  EXPECT_EQ(PixelsOf(dest), c.Expected);
}

const TRGB kRed{255, 0, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapStretch,
    ::testing::Values(
        TStretchCase{"SameSizeCopies", 2, 1, {kRed, kBlue}, 2, 1, {kRed, kBlue}},
        // Halving averages pairs: red+blue, white+black.
        TStretchCase{
            "HalvingAveragesPairs", 4, 1, {kRed, kBlue, kWhite, kBlack}, 2, 1, {{128, 0, 128}, {128, 128, 128}}},
        // Rows and columns are not swapped: a 2x2 of four colours down to 1x2 keeps the rows apart.
        TStretchCase{"RowsStayRows", 2, 2, {kRed, kRed, kBlue, kWhite}, 1, 2, {kRed, {128, 128, 255}}},
        // 3 -> 2: the first target pixel covers source 0 and half of source 1, so (2*a + b) / 3.
        TStretchCase{
            "FractionalFootprints", 3, 1, {{90, 0, 30}, {0, 90, 60}, {30, 60, 90}}, 2, 1, {{60, 30, 40}, {20, 70, 80}}},
        TStretchCase{
            "EnlargingRepeatsPixels", 2, 1, {kRed, kBlue}, 4, 2, {kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Bitmap, StretchDrawOfEmptySourceLeavesPixels) {
  TBitmap dest = BitmapOf(1, 1, {kRed});
  // An empty source draws nothing, and the destination keeps its pixels.
  dest.StretchDraw(TBitmap());
  EXPECT_EQ(PixelsOf(dest), std::vector<TRGB>{kRed});
}

}  // namespace
}  // namespace vorlanth
