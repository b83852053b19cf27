#include "app/win32/desktop.h"

#include "platform/win32_text.h"

namespace vorlanth {

namespace {

// ShellExecute's results up to this one are its error codes.
constexpr INT_PTR kLastShellError = 32;

}  // namespace

bool TSystemDesktop::OpenUrl(HWND owner, const std::string& url) {
  const HINSTANCE result = ShellExecuteW(owner, nullptr, WideText(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > kLastShellError;
}

void TSystemDesktop::ShowError(HWND owner, const std::string& caption, const std::string& text) {
  MessageBoxW(owner, WideText(text).c_str(), WideText(caption).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace vorlanth
