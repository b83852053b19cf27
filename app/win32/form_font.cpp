/*
 * Builds the window's fonts as LOGFONTW records. One is a fixed layout font; the other, on newer
 * Windows, is the system face scaled to the screen's resolution. Two queries give the version and
 * the resolution that choose between them.
 */
#include "app/win32/form_font.h"

#include <cwchar>

namespace vorlanth {

namespace {

constexpr unsigned long kLastVersionWithoutSegoe = 5;
constexpr int kLayoutFontPixels = 12;
constexpr int kSystemFontPoints = 9;
constexpr int kPointsPerInch = 72;

LOGFONTW Font(const wchar_t* face, int height) {
  LOGFONTW font{};
  // A negative height is the characters' own height, without the leading.
  font.lfHeight = -height;
  font.lfWeight = FW_NORMAL;
  // Every font here keeps the Shift-JIS character set.
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  // At most LF_FACESIZE - 1 characters are copied, so the zero-filled record always keeps a
  // terminator.
  std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return font;
}

}  // namespace

LOGFONTW MainFormFont(unsigned long majorVersion, int pixelsPerInch) {
  if (majorVersion <= kLastVersionWithoutSegoe) return LayoutFont();
  // At 96 pixels per inch, MulDiv(9, 96, 72) gives 12 pixels; at 120 it gives 15.
  return Font(L"Segoe UI", MulDiv(kSystemFontPoints, pixelsPerInch, kPointsPerInch));
}

LOGFONTW LayoutFont() { return Font(L"MS UI Gothic", kLayoutFontPixels); }

unsigned long SystemMajorVersion() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  // A failed query gives 0, which MainFormFont treats as an old system and answers with the layout
  // font.
  return GetVersionExW(&version) ? version.dwMajorVersion : 0;
}

int ScreenPixelsPerInch() {
  const HDC screen = GetDC(nullptr);
  const int pixels = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return pixels;
}

}  // namespace vorlanth
