/*
 * Makes a folder with CreateDirectoryW. When the name exists, its attributes are used to accept a
 * plain folder and refuse a file or any reparse point, even one leading to a folder.
 */
#include <windows.h>

#include "platform/exceptions.h"
#include "platform/folder_creation.h"
#include "platform/win32_text.h"

namespace vorlanth {

void MakeFolder(const std::string& fileName, unsigned /*permissions*/) {
  const std::wstring name = WideText(fileName);
  if (CreateDirectoryW(name.c_str(), nullptr)) return;
  const DWORD error = GetLastError();
  // Read only after a failure, to tell what is standing there.
  const DWORD found = GetFileAttributesW(name.c_str());
  if (error == ERROR_ALREADY_EXISTS && found != INVALID_FILE_ATTRIBUTES) {
    // A folder link carries both bits, so the reparse bit is tested first.
    if ((found & FILE_ATTRIBUTE_REPARSE_POINT) == 0 && (found & FILE_ATTRIBUTE_DIRECTORY) != 0) return;
    throw EFCreateError("Cannot make the folder \"" + fileName + "\". " +
                        ((found & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? "A link stands there" : "A file stands there"));
  }
  throw EFCreateError("Cannot make the folder \"" + fileName + "\". " + SystemErrorText(error));
}

}  // namespace vorlanth
