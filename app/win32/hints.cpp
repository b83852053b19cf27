#include "app/win32/hints.h"

#include "platform/exceptions.h"
#include "platform/win32_text.h"

namespace vorlanth {

HWND CreateHintWindow(HWND form, HFONT font) {
  const HWND hints =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (hints == nullptr) throw Exception("Cannot create the hint window. " + SystemErrorText(GetLastError()));
  SendMessageW(hints, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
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
