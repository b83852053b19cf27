#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/stream.h"

namespace vorlanth {

// A read-only view of another stream from its start, whose bytes are read
// when first asked for and then kept, so that a walk may seek back and forth
// over the start of a large file while only the part it reached is in
// memory. The source is read in blocks, 64 KiB first, each twice the last,
// none beyond the source's size.
// A read that would need bytes beyond limit raises
// EJPEGStructureError(limitMessage) instead of reading them.
class TPrefixBufferStream : public TStream {
 public:
  TPrefixBufferStream(TStream& source, std::int64_t limit, std::string limitMessage);

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void*, std::size_t) override { return 0; }
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override { return FSource.Size(); }
  // Raises EWriteError: the view is read-only.
  void SetSize(std::int64_t newSize) override;

  // Hands over the first size bytes read so far (fewer when fewer were read)
  // and leaves the view empty.
  std::vector<std::uint8_t> TakePrefix(std::int64_t size);

 private:
  // Makes sure the bytes [0, end) are kept, as far as the source holds them.
  void Fill(std::int64_t end);

  TStream& FSource;
  std::int64_t FLimit;
  std::string FLimitMessage;
  // Never zero-filled: each file of a batch passes through a new one, and
  // clearing a block cost more than reading it.
  std::unique_ptr<std::uint8_t[]> FBytes;
  std::size_t FCapacity = 0;
  std::size_t FKept = 0;
  bool FSourceEnded = false;
  std::int64_t FPosition = 0;
};

}  // namespace vorlanth
