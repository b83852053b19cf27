#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vorlanth {

// The smallest font, in pixels, that a window is drawn in: below it the
// Japanese characters are no longer legible.
inline constexpr int kSmallestFontPixels = 9;

// A text and the room its control gives it on one line, in pixels.
struct TTextRoom {
  std::string Text;
  int Width;
  int Height;
};

struct TTextExtent {
  int Width;
  int Height;
};

// Measures text (UTF-8) in the window's font at a size in pixels, as the
// window toolkit draws it.
using TMeasureText = std::function<TTextExtent(int pixels, const std::string& text)>;

// The largest size from largest down to smallest at which every text fits
// its room whole; smallest when none does, which is the best left to show.
int FittingFontSize(const std::vector<TTextRoom>& texts, int largest, int smallest, const TMeasureText& measure);

}  // namespace vorlanth
