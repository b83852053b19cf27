#include "app/win32/hints.h"

#include <algorithm>

#include "platform/exceptions.h"
#include "platform/win32_text.h"

namespace vorlanth {

namespace {

// Moves a hint that would stand partly off its monitor's work area back
// inside it, as near as it can to where the system put it.
LRESULT CALLBACK KeepOnScreen(HWND hints, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_WINDOWPOSCHANGING) {
    auto* place = reinterpret_cast<WINDOWPOS*>(lParam);
    if ((place->flags & SWP_NOMOVE) == 0) {
      RECT now{};
      GetWindowRect(hints, &now);
      const int width = (place->flags & SWP_NOSIZE) == 0 ? place->cx : now.right - now.left;
      const int height = (place->flags & SWP_NOSIZE) == 0 ? place->cy : now.bottom - now.top;
      const RECT wanted{place->x, place->y, place->x + width, place->y + height};
      MONITORINFO monitor{};
      monitor.cbSize = sizeof monitor;
      if (GetMonitorInfoW(MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        place->x = std::max<int>(work.left, std::min<int>(place->x, work.right - width));
        place->y = std::max<int>(work.top, std::min<int>(place->y, work.bottom - height));
      }
    }
  }
  return DefSubclassProc(hints, message, wParam, lParam);
}

}  // namespace

HWND CreateHintWindow(HWND form, HFONT font) {
  const HWND hints =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (hints == nullptr) throw Exception("Cannot create the hint window. " + SystemErrorText(GetLastError()));
  SendMessageW(hints, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // A hint wider than the screen is broken into lines instead.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  SendMessageW(hints, TTM_SETMAXTIPWIDTH, 0, work.right - work.left);
  if (!SetWindowSubclass(hints, KeepOnScreen, 0, 0)) {
    throw Exception("Cannot keep the hints on the screen. " + SystemErrorText(GetLastError()));
  }
  return hints;
}

void AddHint(HWND hints, HWND control, const std::string& text) {
  std::wstring wideText = WideText(text);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // The tool is the control's whole window, whose mouse messages the hint
  // window watches itself.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = wideText.data();
  if (!SendMessageW(hints, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) {
    throw Exception("Cannot give a control its hint \"" + text + "\"");
  }
}

}  // namespace vorlanth
