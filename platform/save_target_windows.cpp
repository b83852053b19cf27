#include <windows.h>

#include "platform/exceptions.h"
#include "platform/save_target.h"
#include "platform/win32_file_handle.h"
#include "platform/win32_text.h"

namespace vorlanth {

namespace {

[[noreturn]] void RaiseCannotCreate(const std::string& fileName, const std::string& reason) {
  throw EFCreateError("Cannot create file \"" + fileName + "\". " + reason);
}

bool MeansNotFound(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

}  // namespace

// A link at the name (a symbolic link or a junction) is never written
// through: one planted at an output's name would send the output wherever
// it points, replacing a file the user never named.
TSaveTarget ResolveSaveTarget(const std::string& fileName) {
  const std::wstring wideName = WideText(fileName);
  const DWORD ownAttributes = GetFileAttributesW(wideName.c_str());
  if (ownAttributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD code = GetLastError();
    if (MeansNotFound(code)) return {fileName, std::nullopt};
    RaiseCannotCreate(fileName, SystemErrorText(code));
  }
  if ((ownAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    RaiseCannotCreate(fileName, "It is a symbolic link, which is never written through");
  }
  if ((ownAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) RaiseCannotCreate(fileName, "It is a folder");
  const TOwnedFileHandle file = OwnFileHandle(
      CreateFileW(wideName.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file) RaiseCannotCreate(fileName, SystemErrorText(GetLastError()));
  // A device or a pipe must not be swapped for a plain file.
  if (GetFileType(file.get()) != FILE_TYPE_DISK) RaiseCannotCreate(fileName, "It is not a regular file");
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.get(), &info)) RaiseCannotCreate(fileName, SystemErrorText(GetLastError()));
  // Not found again, the file changed: the save is then refused.
  const TFileState state = StateOfEntry(fileName).value_or(TFileState{});
  return {fileName, TSaveTarget::TExisting{info.dwFileAttributes, info.nNumberOfLinks, state}};
}

}  // namespace vorlanth
