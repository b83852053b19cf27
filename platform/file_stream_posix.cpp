/*
 * Opens, reads, writes, sizes and syncs the file of a TFileStream through POSIX descriptors. Reads
 * and writes use pread and pwrite at explicit offsets, so the descriptor's own position never
 * matters. A call interrupted by a signal is retried after StopIfCancelled has had its say. Every
 * write ends in Wrote, which keeps FSize at least at the last byte written and drops the
 * read-ahead block.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/cancellation.h"
#include "platform/exceptions.h"
#include "platform/file_stream.h"

namespace vorlanth {

namespace {

std::string SystemReason() { return std::strerror(errno); }

}  // namespace

TFileStream::TFileStream(const std::string& fileName, TFileMode mode, unsigned permissions) : FFileName(fileName) {
  // O_CLOEXEC keeps the descriptor out of programs started by exec.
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
  // A wait (a pipe opened to read) ends when a cancellation is requested.
  do {
    // The permissions only count when O_CREAT makes a new file.
    FHandle = ::open(fileName.c_str(), flags, static_cast<mode_t>(permissions));
    if (FHandle < 0 && errno == EINTR) StopIfCancelled();
  } while (FHandle < 0 && errno == EINTR);
  if (FHandle < 0) {
    // Creating modes raise EFCreateError and opening modes EFOpenError, each with the system's
    // reason.
    const bool creating = mode == TFileMode::fmCreate || mode == TFileMode::fmCreateNew;
    const std::string message =
        std::string(creating ? "Cannot create file \"" : "Cannot open file \"") + fileName + "\". " + SystemReason();
    if (creating) throw EFCreateError(message);
    throw EFOpenError(message);
  }
  ReadSizeOfHandle();
}

void TFileStream::ReadSizeOfHandle() {
  struct stat info {};
  if (::fstat(FHandle, &info) != 0) {
    // The reason is taken before close, which may change errno.
    const std::string reason = SystemReason();
    ::close(FHandle);
    FHandle = -1;
    throw EFOpenError("Cannot open file \"" + FFileName + "\". " + reason);
  }
  // Opening a folder read-only succeeds, so it is refused here.
  if (S_ISDIR(info.st_mode)) {
    ::close(FHandle);
    FHandle = -1;
    throw EFOpenError("Cannot open file \"" + FFileName + "\". It is a folder");
  }
  // The size is read once; growth by others later stays unseen.
  FSize = info.st_size;
}

TFileStream::~TFileStream() {
  if (FHandle >= 0) ::close(FHandle);
}

std::size_t TFileStream::ReadAt(std::int64_t offset, std::uint8_t* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(FHandle, buffer + done, count - done, offset + static_cast<std::int64_t>(done));
    if (n < 0 && errno == EINTR) {
      StopIfCancelled();
      continue;
    }
    if (n < 0) throw EReadError("Cannot read \"" + FFileName + "\". " + SystemReason());
    // Zero bytes means the file ended before count was reached.
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
    // The end as this stream knows it: asking the system once more would
    // only hear it again.
    if (offset + static_cast<std::int64_t>(done) >= FSize) break;
  }
  return done;
}

std::size_t TFileStream::WriteAt(std::int64_t offset, const std::uint8_t* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pwrite(FHandle, buffer + done, count - done, offset + static_cast<std::int64_t>(done));
    if (n < 0 && errno == EINTR) {
      StopIfCancelled();
      continue;
    }
    if (n < 0) {
      // Bytes already written still count toward the size before the error leaves.
      Wrote(offset + static_cast<std::int64_t>(done));
      throw EWriteError("Cannot write \"" + FFileName + "\". " + SystemReason());
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  Wrote(offset + static_cast<std::int64_t>(done));
  return done;
}

void TFileStream::SetSize(std::int64_t newSize) {
  // An unchanged size keeps the read-ahead block.
  if (newSize == FSize) return;
  // Bytes past a new end would no longer match the block.
  FReadAheadLength = 0;
  if (newSize < 0 || ::ftruncate(FHandle, newSize) != 0) {
    throw EWriteError("Cannot set the size of \"" + FFileName + "\". " + SystemReason());
  }
  FSize = newSize;
}

void TFileStream::Flush() {
  // fsync waits until the file's data has reached the device.
  if (::fsync(FHandle) != 0) throw EWriteError("Cannot write \"" + FFileName + "\" to disk. " + SystemReason());
}

}  // namespace vorlanth
