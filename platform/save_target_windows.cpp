#include <windows.h>

#include <string_view>
#include <vector>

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

// The name the system gives the file at the end of a link, in the form a
// user writes ("C:\..." or "\\server\..."), not the long form it answers in.
std::string FinalPath(HANDLE file, const std::string& fileName) {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(file, buffer.data(), static_cast<DWORD>(buffer.size()), 0);
    if (length == 0) RaiseCannotCreate(fileName, SystemErrorText(GetLastError()));
    if (length < buffer.size()) {
      std::wstring_view path(buffer.data(), length);
      if (path.starts_with(L"\\\\?\\UNC\\")) return "\\\\" + Utf8Text(path.substr(8));
      if (path.starts_with(L"\\\\?\\")) return Utf8Text(path.substr(4));
      return Utf8Text(path);
    }
    buffer.resize(length);
  }
}

}  // namespace

// The system follows links (symbolic links and junctions) as it opens a
// name; a name that is itself a link is replaced by the file it ends at.
TSaveTarget ResolveSaveTarget(const std::string& fileName) {
  const std::wstring wideName = WideText(fileName);
  const TOwnedFileHandle file = OwnFileHandle(CreateFileW(wideName.c_str(), FILE_READ_ATTRIBUTES,
                                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  const DWORD ownAttributes = GetFileAttributesW(wideName.c_str());
  if (!file) {
    const DWORD code = GetLastError();
    if (!MeansNotFound(code)) RaiseCannotCreate(fileName, SystemErrorText(code));
    // A link to nothing is refused rather than followed: writing through
    // it would make a file wherever it happens to point.
    if (ownAttributes != INVALID_FILE_ATTRIBUTES) {
      RaiseCannotCreate(fileName, "It is a link to a file that does not exist");
    }
    return {fileName, std::nullopt};
  }
  // A device or a pipe must not be swapped for a plain file.
  if (GetFileType(file.get()) != FILE_TYPE_DISK) RaiseCannotCreate(fileName, "It is not a regular file");
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.get(), &info)) RaiseCannotCreate(fileName, SystemErrorText(GetLastError()));
  const bool isLink = ownAttributes != INVALID_FILE_ATTRIBUTES && (ownAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  const std::string path = isLink ? FinalPath(file.get(), fileName) : fileName;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) RaiseCannotCreate(path, "It is a folder");
  // Not found again, the file changed: the save is then refused.
  const TFileState state = StateOfName(path).value_or(TFileState{});
  return {path, TSaveTarget::TExisting{info.dwFileAttributes, info.nNumberOfLinks, state}};
}

}  // namespace vorlanth
