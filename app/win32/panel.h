#pragma once

#include "app/job/main_form_layout.h"
#include "app/win32/win32_handles.h"

namespace vorlanth {

inline constexpr const wchar_t* kPanelClassName = L"TPanel";

enum class TPanelBevel { pbNone, pbLoweredOuter };

// A panel: a child window in the button-face colour that holds other
// controls. It passes their notifications on to its own parent, so the
// window handles the clicks of every control, wherever it stands. The
// parent owns it.
HWND CreatePanel(HWND parent, const TControlPlace& place, TPanelBevel bevel);

}  // namespace vorlanth
