#pragma once

#include <string>

#include "platform/stream.h"

namespace vorlanth {

// A stream over bytes it owns in memory. Writing past the end lengthens it;
// its bytes can be used in place through Memory() and InPlaceBytes().
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<std::uint8_t> bytes) : FData(std::move(bytes)) {}

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override { return static_cast<std::int64_t>(FData.size()); }
  void SetSize(std::int64_t newSize) override;
  std::span<const std::uint8_t> InPlaceBytes() const override;

  std::uint8_t* Memory() { return FData.data(); }
  const std::uint8_t* Memory() const { return FData.data(); }
  const std::vector<std::uint8_t>& Bytes() const { return FData; }
  // Hands the bytes over and leaves the stream empty.
  std::vector<std::uint8_t> ReleaseBytes();

  void Clear();
  // Replaces the content with all bytes from source's position to its end
  // (or with the whole file), and sets the position to 0.
  void LoadFromStream(TStream& source);
  void LoadFromFile(const std::string& fileName);
  // Writes the whole content to dest, whatever the position.
  void SaveToStream(TStream& dest) const;
  void SaveToFile(const std::string& fileName) const;

 private:
  std::vector<std::uint8_t> FData;
  std::int64_t FPosition = 0;
};

}  // namespace vorlanth
