/*
 * Implements the non-virtual parts of TStream on top of Read, Write and Seek: the size found by
 * seeking to the end, exact transfers that raise on short counts, and copying in blocks. Streams
 * that expose their bytes through InPlaceBytes take a faster path in CopyFrom and TakeBytes, which
 * hand out a view of those bytes instead of reading them into a buffer.
 */
#include "platform/stream.h"

#include <algorithm>
#include <array>

#include "platform/exceptions.h"
#include "platform/scope_guard.h"

namespace vorlanth {

std::int64_t TStream::Size() {
  const std::int64_t position = Position();
  // The guard seeks back even when Seek throws, so Size leaves the position where it was.
  TScopeGuard restore([this, position] { SetPosition(position); });
  return Seek(0, TSeekOrigin::soEnd);
}

std::int64_t TStream::SeekKeptPosition(std::int64_t& position, std::int64_t offset, TSeekOrigin origin) {
  switch (origin) {
    case TSeekOrigin::soBeginning:
      position = offset;
      break;
    case TSeekOrigin::soCurrent:
      position += offset;
      break;
    case TSeekOrigin::soEnd:
      position = Size() + offset;
      break;
  }
  return position;
}

std::int64_t TStream::Remaining() { return std::max<std::int64_t>(0, Size() - Position()); }

void TStream::ReadBuffer(void* buffer, std::size_t count) {
  if (count != 0 && Read(buffer, count) != count) throw EReadError();
}

void TStream::WriteBuffer(const void* buffer, std::size_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError();
}

void TStream::CopyFrom(TStream& source, std::int64_t count) {
  if (count <= 0) return;
  // A source held in memory is written in one piece from its own bytes; TakeBytes checks the range
  // and moves the source on.
  if (const auto bytes = source.InPlaceBytes(); bytes.data() != nullptr) {
    std::vector<std::uint8_t> unused;
    WriteBuffer(TakeBytes(source, static_cast<std::size_t>(count), unused));
    return;
  }
  constexpr std::size_t kBlock = 256 * 1024;
  // The buffer is sized to the first chunk, at most 256 KiB, so a small copy allocates little.
  std::vector<std::uint8_t> block(static_cast<std::size_t>(std::min<std::int64_t>(count, kBlock)));
  while (count > 0) {
    const auto chunk = static_cast<std::size_t>(std::min<std::int64_t>(count, kBlock));
    source.ReadBuffer(block.data(), chunk);
    WriteBuffer(block.data(), chunk);
    count -= static_cast<std::int64_t>(chunk);
  }
}

std::span<const std::uint8_t> TakeBytes(TStream& stream, std::size_t count, std::vector<std::uint8_t>& scratch) {
  if (const auto bytes = stream.InPlaceBytes(); bytes.data() != nullptr) {
    const std::int64_t position = stream.Position();
    if (position < 0 || position > static_cast<std::int64_t>(bytes.size()) ||
        count > bytes.size() - static_cast<std::size_t>(position)) {
      throw EReadError();
    }
    stream.Seek(static_cast<std::int64_t>(count), TSeekOrigin::soCurrent);
    return bytes.subspan(static_cast<std::size_t>(position), count);
  }
  if (static_cast<std::uint64_t>(stream.Remaining()) < count) throw EReadError();
  scratch.resize(count);
  stream.ReadBuffer(scratch.data(), count);
  return scratch;
}

}  // namespace vorlanth
