#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vorlanth {

// Numbers and fixed-size texts of a vendor's binary block, in its byte
// order. A field that does not lie wholly within the bytes reads as nullopt
// (a text as empty): a damaged block never reads outside itself.
class TBinaryFields {
 public:
  TBinaryFields(std::span<const std::uint8_t> bytes, bool bigEndian) : FBytes(bytes), FBigEndian(bigEndian) {}

  std::size_t Size() const { return FBytes.size(); }
  // A field of size bytes at the offset, wholly inside; null when not.
  std::optional<std::span<const std::uint8_t>> Field(std::size_t at, std::size_t size) const;
  std::optional<std::uint16_t> Word(std::size_t at) const;
  std::optional<std::uint32_t> LongWord(std::size_t at) const;
  std::optional<double> Double(std::size_t at) const;
  // The text of a field up to its first NUL, without spaces around it.
  std::string Text(std::size_t at, std::size_t size) const;

 private:
  std::optional<std::uint64_t> Unsigned(std::size_t at, std::size_t size) const;

  std::span<const std::uint8_t> FBytes;
  bool FBigEndian;
};

// "2020:09:13 12:26:40 UTC", the time that many seconds after 1970 began.
std::string UnixTimeText(std::int64_t seconds);

}  // namespace vorlanth
