#include <io.h>
#include <windows.h>

#include <cstdint>

#include "platform/exceptions.h"
#include "platform/file_state.h"
#include "platform/output_file.h"
#include "platform/path_parts.h"
#include "platform/scope_guard.h"
#include "platform/temporary_name.h"
#include "platform/win32_file_handle.h"
#include "platform/win32_text.h"

namespace vorlanth {

namespace {

// What a replaced file's attributes say about it to its user; the others
// describe how it is stored, which the new file decides for itself.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The new file is made beside its output under a temporary name, so what
// failed is writing in the folder: that is where the user must look.
[[noreturn]] void RaiseCannotWriteIn(const std::string& folder, DWORD code) {
  throw EFCreateError("Cannot write in the folder \"" + folder + "\". " + SystemErrorText(code));
}

[[noreturn]] void RaiseWriteError(const std::string& fileName, DWORD code) {
  throw EWriteError("Cannot write \"" + fileName + "\". " + SystemErrorText(code));
}

void SetAttributes(int handle, DWORD attributes, const std::string& fileName) {
  FILE_BASIC_INFO basic{};
  basic.FileAttributes = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
  const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(handle));
  if (!SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic)) RaiseWriteError(fileName, GetLastError());
}

}  // namespace

// Windows gives a file no permission bits; a file that would have none for
// writing is marked read-only, as a copy of a read-only file is.
TOutputFile::TOutputFile(const std::string& fileName, unsigned newFilePermissions, TOutputHiding /*hiding*/)
    : FTarget(ResolveSaveTarget(fileName)), FNewFilePermissions(newFilePermissions) {
  const std::string& path = FTarget.Path;
  const std::string folder = FolderOfFile(path);
  TOwnedFileHandle file;
  FTemporaryName = TakeTemporaryName(path, [&](const std::string& name) {
    file = OwnFileHandle(CreateFileW(WideText(name).c_str(), GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                     nullptr));
    if (file) return true;
    const DWORD code = GetLastError();
    if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS) RaiseCannotWriteIn(folder, code);
    return false;
  });
  FHasName = true;
  // The destructor does not run for an object that was never made.
  TScopeGuard removeTemporaryFile([this] { DeleteFileW(WideText(FTemporaryName).c_str()); });
  const int handle = _open_osfhandle(reinterpret_cast<std::intptr_t>(file.get()), 0);
  if (handle < 0) RaiseCannotWriteIn(folder, ERROR_TOO_MANY_OPEN_FILES);
  file.release();
  FStream = std::make_unique<TFileStream>(handle, path);
  removeTemporaryFile.Dismiss();
}

TOutputFile::~TOutputFile() {
  if (FTemporaryName.empty()) return;
  // An open file would only be marked for deletion, and its name stay
  // taken while this process lives.
  FStream.reset();
  const std::wstring name = WideText(FTemporaryName);
  // A read-only file cannot be deleted.
  SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(name.c_str());
}

void TOutputFile::Commit(const std::function<void()>& named) {
  const std::string& path = FTarget.Path;
  // The source's read-only mark goes with its copy; a replaced file's other attributes stay.
  const DWORD newFileAttributes = (FNewFilePermissions & 0222) == 0 ? FILE_ATTRIBUTE_READONLY : 0;
  const DWORD keptAttributes =
      FTarget.Existing ? FTarget.Existing->Mode & kKeptAttributes & ~FILE_ATTRIBUTE_READONLY : 0;
  SetAttributes(FStream->Handle(), keptAttributes | newFileAttributes, path);
  // A new name puts nothing at risk, and waiting for the disk there would
  // make a batch many times slower than copying the files; the user's photo
  // itself, with overwrite, must never be lost to a crash.
  if (FTarget.Existing) FStream->Flush();
  // Moved closed, the file cannot be held by this process's own handle.
  FStream.reset();
  if (FTarget.Existing) {
    const std::optional<TFileState> now = StateOfName(path);
    if (!now || !now->Unchanged(FTarget.Existing->State)) {
      throw EWriteError(path + ": changed while it was cleaned; left as it is");
    }
  }
  // A new name is taken only while it is free: a file that took it meanwhile stays.
  const DWORD flags = FTarget.Existing ? MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH : 0;
  if (!MoveFileExW(WideText(FTemporaryName).c_str(), WideText(path).c_str(), flags)) {
    const DWORD code = GetLastError();
    if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) {
      throw EWriteError(path + ": changed while it was cleaned; left as it is");
    }
    RaiseWriteError(path, code);
  }
  FTemporaryName.clear();
  if (named) named();
}

}  // namespace vorlanth
