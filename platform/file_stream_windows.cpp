#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/exceptions.h"
#include "platform/file_stream.h"
#include "platform/unicode.h"

namespace vorlanth {

namespace {

// ReadFile and WriteFile take 32-bit counts.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

// The system's text for an error code, without the line break it ends with.
std::string SystemReason(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0) return "System error " + std::to_string(code);
  std::u16string reason(text, text + length);
  LocalFree(text);
  while (!reason.empty() && (reason.back() == u'\n' || reason.back() == u'\r' || reason.back() == u' ')) {
    reason.pop_back();
  }
  return Utf16ToUtf8(reason);
}

std::wstring WideFileName(const std::string& fileName) {
  const std::u16string wide = Utf8ToUtf16(fileName);
  return std::wstring(wide.begin(), wide.end());
}

// Windows refuses to open a folder as a file with "access denied"; the name
// that was refused tells whether that is why.
std::string OpenFailureReason(DWORD code, const std::wstring& fileName) {
  const DWORD attributes = GetFileAttributesW(fileName.c_str());
  if (code == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return "It is a folder";
  }
  return SystemReason(code);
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
  const std::wstring wideName = WideFileName(fileName);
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

TFileStream::TFileStream(int handle, std::string fileName) : FFileName(std::move(fileName)), FHandle(handle) {
  ReadSizeOfHandle();
}

TFileStream::TFileStream(int handle, std::string fileName, std::int64_t size)
    : FFileName(std::move(fileName)), FHandle(handle), FSize(size) {}

void TFileStream::ReadSizeOfHandle() {
  FILE_STANDARD_INFO info{};
  std::string reason;
  if (!GetFileInformationByHandleEx(SystemHandle(FHandle), FileStandardInfo, &info, sizeof info)) {
    reason = SystemReason(GetLastError());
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
std::size_t TFileStream::Read(void* buffer, std::size_t count) {
  auto* out = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (FPosition >= 0 && done < count) {
    OVERLAPPED at = At(FPosition);
    DWORD n = 0;
    const auto part = static_cast<DWORD>(std::min(count - done, kLargestTransfer));
    if (!ReadFile(SystemHandle(FHandle), out + done, part, &n, &at) || n == 0) break;
    done += n;
    FPosition += n;
  }
  return done;
}

std::size_t TFileStream::Write(const void* buffer, std::size_t count) {
  const auto* in = static_cast<const unsigned char*>(buffer);
  std::size_t done = 0;
  while (FPosition >= 0 && done < count) {
    OVERLAPPED at = At(FPosition);
    DWORD n = 0;
    const auto part = static_cast<DWORD>(std::min(count - done, kLargestTransfer));
    if (!WriteFile(SystemHandle(FHandle), in + done, part, &n, &at) || n == 0) break;
    done += n;
    FPosition += n;
  }
  FSize = std::max(FSize, FPosition);
  return done;
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  return SeekKeptPosition(FPosition, offset, origin);
}

std::int64_t TFileStream::Size() { return FSize; }

void TFileStream::SetSize(std::int64_t newSize) {
  if (newSize == FSize) return;
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = newSize;
  const bool sized =
      newSize >= 0 && SetFileInformationByHandle(SystemHandle(FHandle), FileEndOfFileInfo, &end, sizeof end);
  if (!sized) {
    const DWORD code = newSize < 0 ? ERROR_NEGATIVE_SEEK : GetLastError();
    throw EWriteError("Cannot set the size of \"" + FFileName + "\". " + SystemReason(code));
  }
  FSize = newSize;
}

void TFileStream::Flush() {
  if (!FlushFileBuffers(SystemHandle(FHandle))) {
    throw EWriteError("Cannot write \"" + FFileName + "\" to disk. " + SystemReason(GetLastError()));
  }
}

}  // namespace vorlanth
