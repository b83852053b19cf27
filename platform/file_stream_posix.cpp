#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/exceptions.h"
#include "platform/file_stream.h"

namespace vorlanth {

namespace {

// Large enough to hold the metadata of most photographs in one read.
constexpr std::size_t kReadAheadSize = 64 * 1024;

std::string SystemReason() { return std::strerror(errno); }

}  // namespace

TFileStream::TFileStream(const std::string& fileName, TFileMode mode, unsigned permissions) : FFileName(fileName) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case TFileMode::fmOpenRead:
      flags |= O_RDONLY;
      break;
    case TFileMode::fmOpenReadWrite:
      flags |= O_RDWR;
      break;
    case TFileMode::fmCreate:
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
    case TFileMode::fmCreateNew:
      flags |= O_RDWR | O_CREAT | O_EXCL;
      break;
  }
  do {
    FHandle = ::open(fileName.c_str(), flags, static_cast<mode_t>(permissions));
  } while (FHandle < 0 && errno == EINTR);
  if (FHandle < 0) {
    const bool creating = mode == TFileMode::fmCreate || mode == TFileMode::fmCreateNew;
    const std::string message =
        std::string(creating ? "Cannot create file \"" : "Cannot open file \"") + fileName + "\". " + SystemReason();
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
  struct stat info {};
  if (::fstat(FHandle, &info) != 0) {
    const std::string reason = SystemReason();
    ::close(FHandle);
    FHandle = -1;
    throw EFOpenError("Cannot open file \"" + FFileName + "\". " + reason);
  }
  if (S_ISDIR(info.st_mode)) {
    ::close(FHandle);
    FHandle = -1;
    throw EFOpenError("Cannot open file \"" + FFileName + "\". It is a folder");
  }
  FSize = info.st_size;
}

TFileStream::~TFileStream() {
  if (FHandle >= 0) ::close(FHandle);
}

void TFileStream::ReadBufferAt(std::int64_t offset, void* buffer, std::size_t count) {
  if (ReadAt(offset, static_cast<std::uint8_t*>(buffer), count) != count) {
    throw EReadError("Cannot read \"" + FFileName + "\". It holds fewer than " +
                     std::to_string(offset + static_cast<std::int64_t>(count)) + " bytes");
  }
}

std::size_t TFileStream::ReadAt(std::int64_t offset, std::uint8_t* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(FHandle, buffer + done, count - done, offset + static_cast<std::int64_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw EReadError("Cannot read \"" + FFileName + "\". " + SystemReason());
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
    // The end as this stream knows it: asking the system once more would
    // only hear it again.
    if (offset + static_cast<std::int64_t>(done) >= FSize) break;
  }
  return done;
}

std::size_t TFileStream::Read(void* buffer, std::size_t count) {
  auto* out = static_cast<std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (FPosition >= 0 && FPosition < FSize && done < count) {
    const std::int64_t aheadEnd = FReadAheadStart + static_cast<std::int64_t>(FReadAheadLength);
    if (FPosition >= FReadAheadStart && FPosition < aheadEnd) {
      const auto from = static_cast<std::size_t>(FPosition - FReadAheadStart);
      const std::size_t n = std::min(count - done, FReadAheadLength - from);
      std::memcpy(out + done, FReadAhead.get() + from, n);
      done += n;
      FPosition += static_cast<std::int64_t>(n);
      continue;
    }
    // A large read goes straight to the caller's memory.
    if (count - done >= kReadAheadSize) {
      const std::size_t n = ReadAt(FPosition, out + done, count - done);
      done += n;
      FPosition += static_cast<std::int64_t>(n);
      break;
    }
    if (!FReadAhead) FReadAhead = std::make_unique_for_overwrite<std::uint8_t[]>(kReadAheadSize);
    FReadAheadStart = FPosition;
    FReadAheadLength = ReadAt(FPosition, FReadAhead.get(), kReadAheadSize);
    if (FReadAheadLength == 0) break;
  }
  return done;
}

std::size_t TFileStream::WriteAt(std::int64_t offset, const std::uint8_t* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pwrite(FHandle, buffer + done, count - done, offset + static_cast<std::int64_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Wrote(offset + static_cast<std::int64_t>(done));
      throw EWriteError("Cannot write \"" + FFileName + "\". " + SystemReason());
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  Wrote(offset + static_cast<std::int64_t>(done));
  return done;
}

std::size_t TFileStream::Write(const void* buffer, std::size_t count) {
  if (FPosition < 0) return 0;
  const std::size_t done = WriteAt(FPosition, static_cast<const std::uint8_t*>(buffer), count);
  FPosition += static_cast<std::int64_t>(done);
  return done;
}

void TFileStream::Wrote(std::int64_t end) {
  FReadAheadLength = 0;
  FSize = std::max(FSize, end);
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  return SeekKeptPosition(FPosition, offset, origin);
}

std::int64_t TFileStream::Size() { return FSize; }

void TFileStream::SetSize(std::int64_t newSize) {
  if (newSize == FSize) return;
  FReadAheadLength = 0;
  if (newSize < 0 || ::ftruncate(FHandle, newSize) != 0) {
    throw EWriteError("Cannot set the size of \"" + FFileName + "\". " + SystemReason());
  }
  FSize = newSize;
}

void TFileStream::Flush() {
  if (::fsync(FHandle) != 0) throw EWriteError("Cannot write \"" + FFileName + "\" to disk. " + SystemReason());
}

}  // namespace vorlanth
