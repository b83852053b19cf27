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
  FSource.SetPosition(0);
}

void TPrefixBufferStream::Fill(std::int64_t end) {
  const auto kept = static_cast<std::int64_t>(FBytes.size());
  if (end <= kept || FSourceEnded) return;
  if (end > FLimit) throw EJPEGStructureError(FLimitMessage);
  const std::int64_t target = std::min(FLimit, std::max({end, kFirstBlock, 2 * kept}));
  FBytes.resize(static_cast<std::size_t>(target));
  std::size_t filled = static_cast<std::size_t>(kept);
  while (filled < FBytes.size()) {
    const std::size_t read = FSource.Read(FBytes.data() + filled, FBytes.size() - filled);
    if (read == 0) {
      FSourceEnded = true;
      break;
    }
    filled += read;
  }
  FBytes.resize(filled);
}

std::size_t TPrefixBufferStream::Read(void* buffer, std::size_t count) {
  if (count == 0 || FPosition < 0) return 0;
  Fill(FPosition + static_cast<std::int64_t>(count));
  const auto kept = static_cast<std::int64_t>(FBytes.size());
  if (FPosition >= kept) return 0;
  const auto passed = static_cast<std::size_t>(std::min<std::int64_t>(count, kept - FPosition));
  std::memcpy(buffer, FBytes.data() + FPosition, passed);
  FPosition += static_cast<std::int64_t>(passed);
  return passed;
}

std::int64_t TPrefixBufferStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  return SeekKeptPosition(FPosition, offset, origin);
}

void TPrefixBufferStream::SetSize(std::int64_t) { throw EWriteError(); }

std::vector<std::uint8_t> TPrefixBufferStream::TakePrefix(std::int64_t size) {
  FBytes.resize(std::min(FBytes.size(), static_cast<std::size_t>(std::max<std::int64_t>(size, 0))));
  FBytes.shrink_to_fit();
  return std::move(FBytes);
}

}  // namespace vorlanth
