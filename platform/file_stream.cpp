#include "platform/file_stream.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/exceptions.h"

// What a file stream does alike on every system; the system's calls are in
// file_stream_posix.cpp and file_stream_windows.cpp.
namespace vorlanth {

namespace {

// Large enough to hold the metadata of most photographs in one read.
constexpr std::size_t kReadAheadSize = 64 * 1024;

}  // namespace

TFileStream::TFileStream(int handle, std::string fileName) : FFileName(std::move(fileName)), FHandle(handle) {
  ReadSizeOfHandle();
}

TFileStream::TFileStream(int handle, std::string fileName, std::int64_t size)
    : FFileName(std::move(fileName)), FHandle(handle), FSize(size) {}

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
    // A large read goes straight to the caller's memory, also for what is
    // left of it past the read-ahead block: reading ahead again would only
    // copy each block once more (a scan in blocks of that size would never
    // again stand at a block's start). So does a read to the end of the
    // file, which leaves nothing to read ahead, and the block already read
    // ahead stays for the small reads that come back to it.
    if (count >= kReadAheadSize || FPosition + static_cast<std::int64_t>(count - done) >= FSize) {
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

void TFileStream::ReadBufferAt(std::int64_t offset, void* buffer, std::size_t count) {
  if (ReadAt(offset, static_cast<std::uint8_t*>(buffer), count) != count) {
    throw EReadError("Cannot read \"" + FFileName + "\". It holds fewer than " +
                     std::to_string(offset + static_cast<std::int64_t>(count)) + " bytes");
  }
}

}  // namespace vorlanth
