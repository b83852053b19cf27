#pragma once

#include <cstdint>
#include <vector>

#include "metadata/image/head_cleaning.h"
#include "platform/stream.h"

namespace vorlanth {

// The file a cleaning would write, read without writing it: the cleaned
// head's bytes, then the source's bytes from RestStart up to RestEnd (or
// its end). A dry run scans it as the leak scan would scan the output.
// Read only; the source must outlive it and is read at its own positions.
class TCleanedFileView : public TStream {
 public:
  TCleanedFileView(const TCleanedHead& cleaned, TStream& source);

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override { return static_cast<std::int64_t>(FHead.size()) + FRestSize; }
  void SetSize(std::int64_t newSize) override;

 private:
  const std::vector<std::uint8_t>& FHead;
  TStream& FSource;
  std::int64_t FRestStart;
  std::int64_t FRestSize;
  std::int64_t FPosition = 0;
};

}  // namespace vorlanth
