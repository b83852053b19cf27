#pragma once

#include <string>

#include "app/win32/win32_handles.h"

namespace vorlanth {

// The hint window: one tooltip that shows a control's hint while the mouse
// rests on the control, never beyond the work area of the control's
// monitor. The form owns it and destroys it with itself.
HWND CreateHintWindow(HWND form, HFONT font);

// Gives control the hint text (UTF-8).
void AddHint(HWND hints, HWND control, const std::string& text);

}  // namespace vorlanth
