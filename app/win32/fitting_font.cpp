/*
 * Finds the largest font height at which the window's one-line texts fit their controls. Each text
 * is paired with its room: the check box's width less its box and gap, or the status bar's width
 * less its insets. The rooms go to FittingFontSize with a measuring callback. For each size it
 * tries, the callback selects a font of that size into the screen's device context and measures
 * the text there.
 */
#include "app/win32/fitting_font.h"

#include <string>
#include <vector>

#include "app/job/font_fitting.h"
#include "app/job/main_form_layout.h"
#include "app/job/one_line_texts.h"
#include "platform/exceptions.h"
#include "platform/win32_text.h"

namespace vorlanth {

namespace {

constexpr int kCheckBoxPixelsAt96 = 13;
constexpr int kDefaultPixelsPerInch = 96;

// The font is a copy of base; only its height changes.
LOGFONTW AtPixels(LOGFONTW font, int pixels) {
  // A negative height is the characters' own height, without the leading.
  font.lfHeight = -pixels;
  return font;
}

// The screen's device context with a font selected, both given back at the end.
class TScreenCanvas {
 public:
  // The font first selected in the screen DC is kept so it can be put back before each new font
  // replaces the old one, and at the end.
  TScreenCanvas() : FCanvas(GetDC(nullptr)), FFirstFont(GetCurrentObject(FCanvas, OBJ_FONT)) {}
  ~TScreenCanvas() {
    SelectObject(FCanvas, FFirstFont);
    ReleaseDC(nullptr, FCanvas);
  }
  TScreenCanvas(const TScreenCanvas&) = delete;
  TScreenCanvas& operator=(const TScreenCanvas&) = delete;

  HDC Select(const LOGFONTW& description) {
    // Putting the first font back first means the font about to be replaced is no longer selected
    // in the DC.
    SelectObject(FCanvas, FFirstFont);
    FFont.reset(CreateFontIndirectW(&description));
    if (!FFont) throw Exception("Cannot create the window's font. " + SystemErrorText(GetLastError()));
    SelectObject(FCanvas, FFont.get());
    return FCanvas;
  }

 private:
  HDC FCanvas;
  HGDIOBJ FFirstFont;
  TOwnedFont FFont;
};

}  // namespace

int CheckBoxCaptionOffset(HDC canvas) {
  INT digit = 0;
  GetCharWidth32W(canvas, L'0', L'0', &digit);
  // At 96 dpi with a 7-pixel '0' this gives 13 + 3 = 16; at 144 dpi, MulDiv rounds 19.5 to 20, so
  // 23.
  return MulDiv(kCheckBoxPixelsAt96, GetDeviceCaps(canvas, LOGPIXELSX), kDefaultPixelsPerInch) + digit / 2;
}

LOGFONTW FittingFormFont(const LOGFONTW& base, TWindowLanguage language) {
  // lfHeight may carry either sign; its magnitude is the largest size tried, so -16 and 16 both
  // give 16.
  const int largest = base.lfHeight < 0 ? -base.lfHeight : base.lfHeight;
  TScreenCanvas canvas;
  // The box and its gap shrink with the font: measured at the largest, the
  // caption's room is never overrated.
  const int checkBoxOffset = CheckBoxCaptionOffset(canvas.Select(base));
  std::vector<TTextRoom> rooms;
  for (const TOneLineText& text : OneLineTexts(language)) {
    if (text.Control == TOneLineControl::olOverwriteCheck) {
      rooms.push_back({text.Text, kOvCheck1Place.Width - checkBoxOffset, kOvCheck1Place.Height});
    } else {
      // The status bar loses kStatusTextInset on each side, hence twice.
      rooms.push_back({text.Text, kStatusBar1Place.Width - 2 * kStatusTextInset, kStatusBar1Place.Height});
    }
  }
  const int pixels = FittingFontSize(rooms, largest, kSmallestFontPixels, [&](int size, const std::string& text) {
    const HDC measuring = canvas.Select(AtPixels(base, size));
    const std::wstring wide = WideText(text);
    SIZE extent{};
    GetTextExtentPoint32W(measuring, wide.c_str(), static_cast<int>(wide.size()), &extent);
    return TTextExtent{extent.cx, extent.cy};
  });
  return AtPixels(base, pixels);
}

}  // namespace vorlanth
