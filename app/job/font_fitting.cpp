/*
 * Steps the font size down one pixel at a time from largest and returns the first size at which
 * the caller's measure fits every text.
 */
#include "app/job/font_fitting.h"

#include <algorithm>

namespace vorlanth {

int FittingFontSize(const std::vector<TTextRoom>& texts, int largest, int smallest, const TMeasureText& measure) {
  for (int pixels = largest; pixels > smallest; --pixels) {
    const bool allFit = std::all_of(texts.begin(), texts.end(), [&](const TTextRoom& room) {
      const TTextExtent extent = measure(pixels, room.Text);
      return extent.Width <= room.Width && extent.Height <= room.Height;
    });
    if (allFit) return pixels;
  }
  // Smallest itself is never measured: with largest 20 and smallest 9, sizes 20 to 10 are tried
  // and 9 is returned untested.
  return smallest;
}

}  // namespace vorlanth
