/*
 * Reads, writes and resizes streams kept in memory. Reading and seeking live in
 * TCustomMemoryStream and reach the bytes only through MemoryBytes, so the owning and the
 * borrowing stream share them. Only TMemoryStream grows its vector. FPosition may lie past the end
 * after a seek: reads there give 0 and a write fills the gap first.
 */
#include "platform/memory_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/exceptions.h"
#include "platform/file_stream.h"

namespace vorlanth {

std::size_t TCustomMemoryStream::Read(void* buffer, std::size_t count) {
  const auto bytes = MemoryBytes();
  const auto size = static_cast<std::int64_t>(bytes.size());
  // A position past the end, as Seek allows, reads nothing instead of failing.
  if (FPosition < 0 || FPosition >= size || count == 0) return 0;
  // At most the bytes left: size 10, position 7 and count 5 copy 3.
  const auto n = static_cast<std::size_t>(std::min<std::int64_t>(size - FPosition, static_cast<std::int64_t>(count)));
  std::memcpy(buffer, bytes.data() + FPosition, n);
  FPosition += static_cast<std::int64_t>(n);
  return n;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count) {
  if (FPosition < 0 || count == 0) return 0;
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  const auto position = static_cast<std::size_t>(FPosition);
  if (position > FData.size()) FData.resize(position);  // a gap reads as zeros
  // What lies within the present bytes is overwritten, the rest appended
  // (without zero-filling it first: streams mostly grow by appending).
  const std::size_t overwritten = std::min(count, FData.size() - position);
  // With 4 bytes and position 2, writing 5 overwrites 2 and appends 3, leaving 7 bytes.
  if (overwritten > 0) std::memcpy(FData.data() + position, bytes, overwritten);
  FData.insert(FData.end(), bytes + overwritten, bytes + count);
  FPosition += static_cast<std::int64_t>(count);
  return count;
}

std::int64_t TCustomMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  return SeekKeptPosition(FPosition, offset, origin);
}

std::span<const std::uint8_t> TCustomMemoryStream::InPlaceBytes() const {
  static constexpr std::uint8_t kNone = 0;
  const auto bytes = MemoryBytes();
  // An empty vector's data() may be null, so a static byte gives the empty span a non-null
  // pointer.
  return bytes.empty() ? std::span<const std::uint8_t>(&kNone, 0) : bytes;
}

void TMemoryStream::SetSize(std::int64_t newSize) {
  if (newSize < 0) throw EStreamError("Invalid stream size");
  FData.resize(static_cast<std::size_t>(newSize));
  // Shrinking below the position pulls it back to the new end; growing leaves it.
  FPosition = std::min(FPosition, newSize);
}

void TReadOnlyMemoryStream::SetSize(std::int64_t) { throw EWriteError("A read-only stream cannot change its size"); }

std::vector<std::uint8_t> TMemoryStream::ReleaseBytes() {
  FPosition = 0;
  // exchange hands the buffer over and leaves FData empty.
  return std::exchange(FData, {});
}

void TMemoryStream::Clear() {
  FData.clear();
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& source) {
  const std::int64_t count = source.Remaining();
  // Reads into a separate vector first, so if ReadBuffer raises, the present content and position
  // are kept.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
  source.ReadBuffer(bytes.data(), bytes.size());
  FData = std::move(bytes);
  FPosition = 0;
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
  TFileStream file(fileName, TFileMode::fmOpenRead);
  LoadFromStream(file);
}

// Writes all of FData; FPosition is neither used nor moved.
void TMemoryStream::SaveToStream(TStream& dest) const { dest.WriteBuffer(FData); }

void TMemoryStream::SaveToFile(const std::string& fileName) const {
  TFileStream file(fileName, TFileMode::fmCreate);
  SaveToStream(file);
}

}  // namespace vorlanth
