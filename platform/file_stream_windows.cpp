#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "platform/exceptions.h"
#include "platform/file_stream.h"
#include "platform/win32_text.h"

namespace vorlanth {

namespace {

// ReadFile and WriteFile take 32-bit counts.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

// Windows refuses to open a folder as a file with "access denied"; the name
// that was refused tells whether that is why.
std::string OpenFailureReason(DWORD code, const std::wstring& fileName) {
  const DWORD attributes = GetFileAttributesW(fileName.c_str());
  if (code == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return "It is a folder";
  }
  return SystemErrorText(code);
}

OVERLAPPED At(std::int64_t position) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(position);
  at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(position) >> 32);
  return at;
}

HANDLE SystemHandle(int handle) { return reinterpret_cast<HANDLE>(_get_osfhandle(handle)); }

}  // namespace

// The handle is a descriptor of the C runtime over the system's file handle,
// so the stream's interface is the same on every system. Others may read,
// write, rename and delete the file while it is open, as on POSIX systems.
TFileStream::TFileStream(const std::string& fileName, TFileMode mode, unsigned /*permissions*/) : FFileName(fileName) {
  DWORD access = GENERIC_READ | GENERIC_WRITE;
  DWORD disposition = OPEN_EXISTING;
  switch (mode) {
    case TFileMode::fmOpenRead:
      access = GENERIC_READ;
      break;
    case TFileMode::fmOpenReadWrite:
      break;
    case TFileMode::fmCreate:
      disposition = CREATE_ALWAYS;
      break;
    case TFileMode::fmCreateNew:
      disposition = CREATE_NEW;
      break;
  }
  const bool creating = disposition != OPEN_EXISTING;
  const std::wstring wideName = WideText(fileName);
  HANDLE file = CreateFileW(wideName.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  std::string reason;
  if (file == INVALID_HANDLE_VALUE) {
    reason = OpenFailureReason(GetLastError(), wideName);
  } else {
    FHandle = _open_osfhandle(reinterpret_cast<std::intptr_t>(file), mode == TFileMode::fmOpenRead ? _O_RDONLY : 0);
    if (FHandle < 0) {
      CloseHandle(file);
      reason = "Too many open files";
    }
  }
  if (FHandle < 0) {
    const std::string message =
        std::string(creating ? "Cannot create file \"" : "Cannot open file \"") + fileName + "\". " + reason;
    if (creating) throw EFCreateError(message);
    throw EFOpenError(message);
  }
  ReadSizeOfHandle();
}

void TFileStream::ReadSizeOfHandle() {
  FILE_STANDARD_INFO info{};
  std::string reason;
  if (!GetFileInformationByHandleEx(SystemHandle(FHandle), FileStandardInfo, &info, sizeof info)) {
    reason = SystemErrorText(GetLastError());
  } else if (info.Directory) {
    reason = "It is a folder";
  }
  if (!reason.empty()) {
    _close(FHandle);
    FHandle = -1;
    throw EFOpenError("Cannot open file \"" + FFileName + "\". " + reason);
  }
  FSize = info.EndOfFile.QuadPart;
}

TFileStream::~TFileStream() {
  if (FHandle >= 0) _close(FHandle);
}

// Each transfer names its own offset, so the system's file pointer is never
// consulted and the stream's position is the only one.
std::size_t TFileStream::ReadAt(std::int64_t offset, std::uint8_t* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    OVERLAPPED at = At(offset + static_cast<std::int64_t>(done));
    DWORD n = 0;
    const auto part = static_cast<DWORD>(std::min(count - done, kLargestTransfer));
    if (!ReadFile(SystemHandle(FHandle), buffer + done, part, &n, &at)) {
      const DWORD code = GetLastError();
      if (code == ERROR_HANDLE_EOF) break;
      throw EReadError("Cannot read \"" + FFileName + "\". " + SystemErrorText(code));
    }
    if (n == 0) break;
    done += n;
    // The end as this stream knows it: asking the system once more would
    // only hear it again.
    if (offset + static_cast<std::int64_t>(done) >= FSize) break;
  }
  return done;
}

std::size_t TFileStream::WriteAt(std::int64_t offset, const std::uint8_t* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    OVERLAPPED at = At(offset + static_cast<std::int64_t>(done));
    DWORD n = 0;
    const auto part = static_cast<DWORD>(std::min(count - done, kLargestTransfer));
    if (!WriteFile(SystemHandle(FHandle), buffer + done, part, &n, &at)) {
      const DWORD code = GetLastError();
      Wrote(offset + static_cast<std::int64_t>(done));
      throw EWriteError("Cannot write \"" + FFileName + "\". " + SystemErrorText(code));
    }
    if (n == 0) break;
    done += n;
  }
  Wrote(offset + static_cast<std::int64_t>(done));
  return done;
}

void TFileStream::SetSize(std::int64_t newSize) {
  if (newSize == FSize) return;
  FReadAheadLength = 0;
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = newSize;
  const bool sized =
      newSize >= 0 && SetFileInformationByHandle(SystemHandle(FHandle), FileEndOfFileInfo, &end, sizeof end);
  if (!sized) {
    const DWORD code = newSize < 0 ? ERROR_NEGATIVE_SEEK : GetLastError();
    throw EWriteError("Cannot set the size of \"" + FFileName + "\". " + SystemErrorText(code));
  }
  FSize = newSize;
}

void TFileStream::Flush() {
  if (!FlushFileBuffers(SystemHandle(FHandle))) {
    throw EWriteError("Cannot write \"" + FFileName + "\" to disk. " + SystemErrorText(GetLastError()));
  }
}

}  // namespace vorlanth
