#pragma once

#include <shlobj.h>

#include <string>
#include <vector>

#include "app/job/main_form_layout.h"
#include "app/win32/fitting_font.h"
#include "app/win32/win32_handles.h"
#include "platform/win32_text.h"

namespace vorlanth::test {

// What a user would see of a window's controls, read through the system's
// own calls rather than through the window's code.

inline std::string WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)), L'\0');
  GetWindowTextW(window, text.data(), static_cast<int>(text.size() + 1));
  return Utf8Text(text);
}

// The one text of a status bar in simple mode, which is read as its part 0.
inline std::string StatusText(HWND statusBar) {
  std::wstring text(LOWORD(SendMessageW(statusBar, SB_GETTEXTLENGTHW, 0, 0)), L'\0');
  SendMessageW(statusBar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()));
  return Utf8Text(text);
}

// A memo's lines; none when it is empty.
inline std::vector<std::string> MemoLines(HWND memo) {
  std::vector<std::string> lines;
  const std::string text = WindowText(memo);
  for (std::size_t start = 0; !text.empty();) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

inline std::string ClassName(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return Utf8Text(name);
}

// A control's place in its parent's client area.
inline TControlPlace PlaceInParent(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

inline LOGFONTW FontOf(HWND window) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

struct TDrawnText {
  int Width;
  int Height;
  // What the control's check box and its gap take before a caption in its font.
  int CheckBoxCaptionOffset;
};

// The extent of text (UTF-8) drawn in window's font, measured by the system.
inline TDrawnText ExtentIn(HWND window, const std::string& text) {
  const HDC canvas = GetDC(window);
  const HGDIOBJ first = SelectObject(canvas, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
  const std::wstring wide = WideText(text);
  SIZE extent{};
  GetTextExtentPoint32W(canvas, wide.c_str(), static_cast<int>(wide.size()), &extent);
  const int offset = CheckBoxCaptionOffset(canvas);
  SelectObject(canvas, first);
  ReleaseDC(window, canvas);
  return {extent.cx, extent.cy, offset};
}

// The hint that the hint window shows for control.
inline std::string HintOf(HWND hints, HWND control) {
  wchar_t text[256] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = GetParent(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text;
  SendMessageW(hints, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
  return Utf8Text(text);
}

// The text of a menu's item, by its command.
inline std::string MenuItemText(HMENU menu, UINT item) {
  wchar_t text[256] = {};
  GetMenuStringW(menu, item, text, 256, MF_BYCOMMAND);
  return Utf8Text(text);
}

// Handles what waits in the thread's queue. A closed window leaves a quit
// message, which is no reason to stop here.
inline void HandleWaitingMessages() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Drops names on window as the shell does: the names, UTF-16, each ended by
// a zero, after a DROPFILES header, in memory that the window frees.
inline void DropFiles(HWND window, const std::vector<std::string>& names) {
  std::wstring list;
  for (const auto& name : names) list += WideText(name) + L'\0';
  list += L'\0';
  const std::size_t size = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
  const HGLOBAL memory = GlobalAlloc(GHND, size);
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->pt = POINT{80, 100};
  header->fWide = TRUE;
  std::copy(list.begin(), list.end(), reinterpret_cast<wchar_t*>(header + 1));
  GlobalUnlock(memory);
  SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
}

// A click of the left mouse button in the middle of a control.
inline void Click(HWND control) {
  RECT client{};
  GetClientRect(control, &client);
  const LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
  SendMessageW(control, WM_MOUSEMOVE, 0, middle);
  SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, middle);
  SendMessageW(control, WM_LBUTTONUP, 0, middle);
}

}  // namespace vorlanth::test
