/*
 * Fills TFileState on Windows from the system's handle information. A name is opened only to read
 * its attributes, sharing read, write and delete so no one else using the file is kept out; the
 * owning handle closes the file when it leaves scope. Device is the volume serial number and Inode
 * the file index, while Owner is always 0.
 */
#include <io.h>
#include <windows.h>

#include "platform/exceptions.h"
#include "platform/file_state.h"
#include "platform/win32_file_handle.h"
#include "platform/win32_text.h"

namespace vorlanth {

namespace {

std::optional<TFileState> StateOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file, &info)) return std::nullopt;
  // Joins two 32-bit halves, e.g. high 1 and low 2 give 4294967298.
  const auto high = [](DWORD highPart, DWORD lowPart) {
    return (static_cast<std::uint64_t>(highPart) << 32) | lowPart;
  };
  return TFileState{
      info.dwVolumeSerialNumber,
      high(info.nFileIndexHigh, info.nFileIndexLow),
      static_cast<std::int64_t>(high(info.nFileSizeHigh, info.nFileSizeLow)),
      static_cast<std::int64_t>(high(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime)),
      (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444u : 0666u,
      0};
}

std::optional<TFileState> StateOf(const std::string& fileName, DWORD flags) {
  const TOwnedFileHandle file = OwnFileHandle(CreateFileW(WideText(fileName).c_str(), FILE_READ_ATTRIBUTES,
                                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                          nullptr, OPEN_EXISTING, flags, nullptr));
  // A name that cannot be opened gives nothing, as a missing one does.
  if (!file) return std::nullopt;
  return StateOf(file.get());
}

}  // namespace

std::optional<TFileState> StateOfName(const std::string& fileName) {
  // Backup semantics let CreateFileW open a folder as well as a file.
  return StateOf(fileName, FILE_FLAG_BACKUP_SEMANTICS);
}

std::optional<TFileState> StateOfEntry(const std::string& fileName) {
  // Opening the reparse point takes the link itself rather than its target.
  return StateOf(fileName, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT);
}

TFileState StateOfHandle(int handle, const std::string& fileName) {
  // _get_osfhandle gives the system handle behind the C runtime's descriptor.
  const std::optional<TFileState> state = StateOf(reinterpret_cast<HANDLE>(_get_osfhandle(handle)));
  if (!state) throw EFOpenError("Cannot open file \"" + fileName + "\". " + SystemErrorText(GetLastError()));
  return *state;
}

}  // namespace vorlanth
