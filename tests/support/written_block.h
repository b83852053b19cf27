#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "metadata/exif/exif_data.h"
#include "platform/memory_stream.h"
#include "tests/support/bytes.h"

namespace vorlanth::test {

// The block that data writes.
inline Bytes SavedBlock(TExifData& data) {
  TMemoryStream stream;
  data.SaveToStream(stream);
  return stream.Bytes();
}

// A written Exif block, read by hand: numbers at offsets from its TIFF
// header, in the byte order its mark names, so that a test sees the bytes
// themselves rather than what the library's own reader makes of them.
class TWrittenBlock {
 public:
  static constexpr std::uint32_t kTiff = 6;

  struct Entry {
    std::uint16_t id = 0;
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    std::uint32_t field = 0;    // the value field as a 32-bit number
    std::uint32_t fieldAt = 0;  // where the value field stands
  };

  explicit TWrittenBlock(Bytes bytes) : FBytes(std::move(bytes)) {}

  const Bytes& All() const { return FBytes; }
  std::size_t Size() const { return FBytes.size(); }
  bool BigEndian() const { return FBytes.at(kTiff) == 'M'; }

  std::uint16_t Word(std::uint32_t at) const {
    const std::uint8_t a = FBytes.at(kTiff + at), b = FBytes.at(kTiff + at + 1);
    return static_cast<std::uint16_t>(BigEndian() ? a << 8 | b : b << 8 | a);
  }
  std::uint32_t Long(std::uint32_t at) const {
    const std::uint32_t high = Word(BigEndian() ? at : at + 2), low = Word(BigEndian() ? at + 2 : at);
    return high << 16 | low;
  }
  Bytes Slice(std::uint32_t at, std::size_t count) const {
    if (kTiff + at + count > FBytes.size()) throw std::out_of_range("slice beyond the block");
    return Bytes(FBytes.begin() + kTiff + at, FBytes.begin() + kTiff + at + static_cast<std::ptrdiff_t>(count));
  }

  std::uint32_t FirstDirectory() const { return Long(4); }
  std::uint16_t EntryCount(std::uint32_t directory) const { return Word(directory); }
  Entry EntryAt(std::uint32_t directory, int index) const {
    const std::uint32_t at = directory + 2 + 12 * static_cast<std::uint32_t>(index);
    return {Word(at), Word(at + 2), Long(at + 4), Long(at + 8), at + 8};
  }
  std::optional<Entry> Find(std::uint32_t directory, std::uint16_t id) const {
    for (int i = 0; i < EntryCount(directory); ++i) {
      if (EntryAt(directory, i).id == id) return EntryAt(directory, i);
    }
    return std::nullopt;
  }
  // The next-directory link after the entries.
  std::uint32_t Link(std::uint32_t directory) const { return Long(directory + 2 + 12 * EntryCount(directory)); }
  // The bytes up to the end of the directory's link.
  std::uint32_t DirectoryEnd(std::uint32_t directory) const { return directory + 2 + 12 * EntryCount(directory) + 4; }

 private:
  Bytes FBytes;
};

// Reads a written block back with the library's reader.
inline void LoadBlock(TExifData& data, const Bytes& block) {
  TMemoryStream stream(block);
  data.LoadFromStream(stream);
}

}  // namespace vorlanth::test
