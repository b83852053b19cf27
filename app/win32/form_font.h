#pragma once

#include "app/win32/win32_handles.h"

namespace vorlanth {

// The window's font: the layout font, or from Windows Vista on (major
// version above 5) the system's own "Segoe UI", 9 points at pixelsPerInch,
// with the character set kept.
LOGFONTW MainFormFont(unsigned long majorVersion, int pixelsPerInch);

// The font the window was laid out with, "MS UI Gothic" 12 pixels high in
// Shift-JIS; the hints keep it on every system.
LOGFONTW LayoutFont();

// The major version number of the running Windows. Systems newer than a
// program declares report 6.2, which is still above 5.
unsigned long SystemMajorVersion();

// The screen's pixels per logical inch.
int ScreenPixelsPerInch();

}  // namespace vorlanth
