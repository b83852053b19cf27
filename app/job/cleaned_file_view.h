#pragma once

#include <cstdint>
#include <vector>

#include "metadata/cleaning/head_cleaning.h"
#include "platform/stream.h"

namespace vorlanth {

// The file a cleaning writes, read without reading it back: the cleaned
// head's pieces in order, the bytes it made and the source's ranges (the
// whole source when nothing changed). The leak scan reads it for the
// output, written or not.
// Read only; the cleaned head and the source must outlive it, and the
// source is read at its own positions.
class TCleanedFileView : public TStream {
 public:
  TCleanedFileView(const TCleanedHead& cleaned, TStream& source);

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override { return FSize; }
  void SetSize(std::int64_t newSize) override;

 private:
  const std::vector<std::uint8_t>& FMade;
  TStream& FSource;
  std::vector<TPlacedPiece> FPieces;
  std::int64_t FSize = 0;
  std::int64_t FPosition = 0;
};

}  // namespace vorlanth
