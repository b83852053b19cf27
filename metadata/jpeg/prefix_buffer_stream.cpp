/*
 * Keeps the source's first bytes on demand. Read asks Fill for the bytes [0, position + count),
 * and Fill grows one buffer and reads the source into it up to the target or the source's end.
 * TakePrefix then hands the kept bytes over and empties the view.
 */
#include "metadata/jpeg/prefix_buffer_stream.h"

#include <algorithm>
#include <cstring>

#include "metadata/core/exceptions.h"
#include "platform/exceptions.h"

namespace vorlanth {

namespace {

constexpr std::int64_t kFirstBlock = 64 * 1024;

}  // namespace

TPrefixBufferStream::TPrefixBufferStream(TStream& source, std::int64_t limit, std::string limitMessage)
    : FSource(source), FLimit(limit), FLimitMessage(std::move(limitMessage)) {
  // Rewound so that an offset in the buffer is the same offset in the source.
  FSource.SetPosition(0);
}

void TPrefixBufferStream::Fill(std::int64_t end) {
  const auto kept = static_cast<std::int64_t>(FKept);
  // Once a source read has returned 0, Fill reads nothing more.
  if (end <= kept || FSourceEnded) return;
  // A request past the limit raises even when the source would end before it.
  if (end > FLimit) throw EJPEGStructureError(FLimitMessage);
  // A block beyond the source's end would only be allocated; the reads
  // stop at the end as they would without it.
  const std::int64_t wanted = std::min(FLimit, std::max({end, kFirstBlock, 2 * kept}));
  const auto target = static_cast<std::size_t>(std::max(end, std::min(wanted, FSource.Size())));
  // The buffer only grows; the kept bytes are copied into the new block before the old one is
  // released.
  if (target > FCapacity) {
    auto grown = std::make_unique_for_overwrite<std::uint8_t[]>(target);
    if (FKept > 0) std::memcpy(grown.get(), FBytes.get(), FKept);
    FBytes = std::move(grown);
    FCapacity = target;
  }
  while (FKept < target) {
    const std::size_t read = FSource.Read(FBytes.get() + FKept, target - FKept);
    // A short read is retried; only a read of 0 marks the source as ended.
    if (read == 0) {
      FSourceEnded = true;
      break;
    }
    FKept += read;
  }
}

std::size_t TPrefixBufferStream::Read(void* buffer, std::size_t count) {
  // A negative position reads nothing rather than indexing before the buffer.
  if (count == 0 || FPosition < 0) return 0;
  Fill(FPosition + static_cast<std::int64_t>(count));
  const auto kept = static_cast<std::int64_t>(FKept);
  // A position at or past what the source held reads as the end of the stream.
  if (FPosition >= kept) return 0;
  const auto passed = static_cast<std::size_t>(std::min<std::int64_t>(count, kept - FPosition));
  std::memcpy(buffer, FBytes.get() + FPosition, passed);
  FPosition += static_cast<std::int64_t>(passed);
  return passed;
}

std::int64_t TPrefixBufferStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  return SeekKeptPosition(FPosition, offset, origin);
}

void TPrefixBufferStream::SetSize(std::int64_t) { throw EWriteError(); }

std::vector<std::uint8_t> TPrefixBufferStream::TakePrefix(std::int64_t size) {
  // A negative size hands over an empty vector, and a size past FKept hands over FKept bytes.
  const std::size_t taken = std::min(FKept, static_cast<std::size_t>(std::max<std::int64_t>(size, 0)));
  std::vector<std::uint8_t> prefix(FBytes.get(), FBytes.get() + taken);
  FBytes.reset();
  FCapacity = 0;
  FKept = 0;
  return prefix;
}

}  // namespace vorlanth
