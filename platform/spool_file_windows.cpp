/*
 * Creates a temporary file for spooling on Windows. GetTempFileNameW makes an empty, uniquely
 * named file in the temp folder, which is reopened for binary read-write with _O_TEMPORARY and
 * handed to a TFileStream under its UTF-8 name.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>

#include "platform/exceptions.h"
#include "platform/spool_file.h"
#include "platform/win32_text.h"

namespace vorlanth {

std::unique_ptr<TFileStream> OpenSpoolFile() {
  wchar_t folder[MAX_PATH + 1] = {};
  wchar_t name[MAX_PATH + 1] = {};
  const DWORD folderLength = GetTempPathW(MAX_PATH + 1, folder);
  // A length above MAX_PATH means the buffer was too small and the folder was not written.
  if (folderLength == 0 || folderLength > MAX_PATH || GetTempFileNameW(folder, L"vor", 0, name) == 0) {
    throw EFCreateError("Cannot make a temporary file in the folder \"" + Utf8Text(folder) + "\". " +
                        SystemErrorText(GetLastError()));
  }
  // _O_TEMPORARY: the system removes the file when its last handle closes.
  const int handle = _wopen(name, _O_RDWR | _O_BINARY | _O_TEMPORARY | _O_NOINHERIT);
  if (handle < 0) {
    const DWORD error = GetLastError();
    // GetTempFileNameW already created the file, so it is removed when it cannot be opened.
    DeleteFileW(name);
    throw EFCreateError("Cannot make a temporary file in the folder \"" + Utf8Text(folder) + "\". " +
                        SystemErrorText(error));
  }
  return std::make_unique<TFileStream>(handle, Utf8Text(name), 0);
}

}  // namespace vorlanth
