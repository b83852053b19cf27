#pragma once

#include <string>

#include "platform/stream.h"

namespace vorlanth {

// A stream over bytes in memory, read where they lie: InPlaceBytes() always
// gives them (a non-null pointer, even when there are none).
class TCustomMemoryStream : public TStream {
 public:
  std::size_t Read(void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override { return static_cast<std::int64_t>(InPlaceBytes().size()); }
  std::span<const std::uint8_t> InPlaceBytes() const override;

 protected:
  virtual std::span<const std::uint8_t> MemoryBytes() const = 0;

  std::int64_t FPosition = 0;
};

// A stream over bytes it owns in memory. Writing past the end lengthens it.
class TMemoryStream : public TCustomMemoryStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<std::uint8_t> bytes) : FData(std::move(bytes)) {}

  std::size_t Write(const void* buffer, std::size_t count) override;
  void SetSize(std::int64_t newSize) override;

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
  std::span<const std::uint8_t> MemoryBytes() const override { return FData; }

  std::vector<std::uint8_t> FData;
};

// A stream that reads bytes owned by someone else; they must outlive it.
// Writing is refused: Write passes no byte, SetSize raises EWriteError.
class TReadOnlyMemoryStream : public TCustomMemoryStream {
 public:
  explicit TReadOnlyMemoryStream(std::span<const std::uint8_t> bytes) : FBytes(bytes) {}

  std::size_t Write(const void*, std::size_t) override { return 0; }
  void SetSize(std::int64_t newSize) override;

 private:
  std::span<const std::uint8_t> MemoryBytes() const override { return FBytes; }

  std::span<const std::uint8_t> FBytes;
};

}  // namespace vorlanth
