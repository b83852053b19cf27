/*
 * Converts between the project's UTF-8 text and the wide strings of the Windows API through the
 * UTF-16 converters, and turns a GetLastError code into readable UTF-8 text.
 */
#include <windows.h>

#include "platform/unicode.h"
#include "platform/win32_text.h"

namespace vorlanth {

std::wstring WideText(std::string_view utf8) {
  const std::u16string wide = Utf8ToUtf16(utf8);
  return std::wstring(wide.begin(), wide.end());
}

std::string Utf8Text(std::wstring_view wide) { return Utf16ToUtf8(std::u16string(wide.begin(), wide.end())); }

std::string SystemErrorText(unsigned long code) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // When the system has no text for the code, the number itself is reported.
  if (length == 0) return "System error " + std::to_string(code);
  std::wstring reason(text, length);
  LocalFree(text);
  while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' ')) {
    reason.pop_back();
  }
  return Utf8Text(reason);
}

}  // namespace vorlanth
