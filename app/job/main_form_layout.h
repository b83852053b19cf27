#pragma once

namespace vorlanth {

// Where the main window's controls stand, in pixels, the same for every
// window toolkit; each control's place is relative to its parent.
struct TControlPlace {
  int Left;
  int Top;
  int Width;
  int Height;
};

inline constexpr int kMainFormClientWidth = 165;
inline constexpr int kMainFormClientHeight = 215;

// The top panel, with the overwrite check box and the support button.
inline constexpr TControlPlace kPanel1Place{0, 0, 165, 25};
inline constexpr TControlPlace kOvCheck1Place{3, 4, 134, 17};
inline constexpr TControlPlace kSpeedButton1Place{141, 2, 23, 22};
// The panel between the top panel and the status bar, filled by the memo.
inline constexpr TControlPlace kMainPanel1Place{0, 25, 165, 171};
inline constexpr TControlPlace kMemo1Place{1, 1, 163, 169};
inline constexpr TControlPlace kStatusBar1Place{0, 196, 165, 19};

}  // namespace vorlanth
