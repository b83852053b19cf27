/*
 * Finds the program's file and the settings folders through Windows calls. Each wide-character
 * path is converted to UTF-8. A failing call raises an Exception carrying the system's error text.
 */
#include <shlobj.h>
#include <windows.h>

#include <memory>

#include "app/settings/known_folders.h"
#include "platform/exceptions.h"
#include "platform/win32_text.h"

namespace vorlanth {

namespace {

struct TShellMemoryRelease {
  void operator()(wchar_t* text) const { CoTaskMemFree(text); }
};

}  // namespace

std::string ProgramFileName() {
  // Paths may be longer than MAX_PATH: the buffer grows until the name fits.
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    // A name that does not fit is cut to the buffer's size, so only a length below the size means
    // the whole name was read. The buffer starts at 260 and doubles: 520, 1040 and so on.
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) throw Exception("Cannot find the program's file. " + SystemErrorText(GetLastError()));
    if (length < name.size()) return Utf8Text(std::wstring_view(name).substr(0, length));
    name.resize(name.size() * 2);
  }
}

std::string SystemSettingsFolder() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
  // A length of MAX_PATH or more is the size the name would need, so the name did not fit.
  if (length == 0 || length >= MAX_PATH) {
    throw Exception("Cannot find the Windows folder. " + SystemErrorText(GetLastError()));
  }
  return Utf8Text(std::wstring_view(folder, length));
}

std::string UserSettingsFolder() {
  wchar_t* folder = nullptr;
  const HRESULT result = SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder);
  // The shell's memory is to be freed on failure too.
  const std::unique_ptr<wchar_t, TShellMemoryRelease> owned(folder);
  if (FAILED(result)) {
    throw Exception("Cannot find the user's application-data folder. " +
                    SystemErrorText(static_cast<unsigned long>(result)));
  }
  return Utf8Text(folder);
}

}  // namespace vorlanth
