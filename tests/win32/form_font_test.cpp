/*
 * Checks which face and height MainFormFont chooses for a system major version and a screen
 * resolution.
 */
#include "app/win32/form_font.h"

#include <gtest/gtest.h>

#include "platform/win32_text.h"

namespace vorlanth {
namespace {

TEST(Win32FormFont, IsSegoeUiFromVistaOnAndTheLayoutFontBefore) {
  struct Case {
    unsigned long MajorVersion;
    int PixelsPerInch;
    const char* Face;
    LONG Height;
  };
  // Below version 6 the face is MS UI Gothic at -12 pixels at any resolution; from 6 on it is
  // Segoe UI, scaled as -12 × dpi / 96, so 120 gives -15.
  for (const Case& c : {Case{5, 96, "MS UI Gothic", -12}, Case{5, 144, "MS UI Gothic", -12},
                        Case{6, 96, "Segoe UI", -12}, Case{10, 120, "Segoe UI", -15}, Case{10, 144, "Segoe UI", -18}}) {
    const LOGFONTW font = MainFormFont(c.MajorVersion, c.PixelsPerInch);
    EXPECT_EQ(Utf8Text(font.lfFaceName), c.Face) << c.MajorVersion << " at " << c.PixelsPerInch;
    EXPECT_EQ(font.lfHeight, c.Height) << c.MajorVersion << " at " << c.PixelsPerInch;
    EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
  }
}

}  // namespace
}  // namespace vorlanth
