#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "metadata/core/stream_helper.h"
#include "metadata/exif/data_type.h"
#include "platform/bitmap.h"
#include "platform/jpeg_image.h"
#include "platform/memory_stream.h"
#include "tests/support/bytes.h"

namespace vorlanth::test {

// One directory entry as the builder writes it. Its value field holds either
// the given bytes as they stand (an inline value) or a number in the block's
// byte order (an offset, or a single inline LONG).
struct TEntry {
  std::uint16_t id;
  std::uint16_t type;
  std::uint32_t count;
  std::uint32_t number = 0;
  Bytes inlineBytes = {};
};

inline TEntry Inline(std::uint16_t id, TExifDataType type, std::uint32_t count, const Bytes& bytes) {
  return {id, static_cast<std::uint16_t>(type), count, 0, bytes};
}
inline TEntry At(std::uint16_t id, TExifDataType type, std::uint32_t count, std::uint32_t number) {
  return {id, static_cast<std::uint16_t>(type), count, number};
}

// The bytes of an Exif block, every piece placed at an explicit offset from
// the TIFF header, so that a test lays out a hostile block as plainly as a
// sound one. Gaps are zero.
class TTiffBuilder {
 public:
  // The header: byte-order mark, 42, and the offset of IFD0.
  explicit TTiffBuilder(TTiffByteOrder order, std::uint32_t ifd0 = 8) : FOrder(order) {
    Raw(0, order == TTiffByteOrder::boBigEndian ? BytesOf("MM") : BytesOf("II"));
    Word(2, TiffMagic);
    Long(4, ifd0);
  }

  TTiffBuilder& Raw(std::uint32_t at, const Bytes& bytes) {
    if (FTiff.size() < at + bytes.size()) FTiff.resize(at + bytes.size());
    std::copy(bytes.begin(), bytes.end(), FTiff.begin() + at);
    return *this;
  }
  TTiffBuilder& Word(std::uint32_t at, std::uint16_t value) { return Raw(at, Words({value})); }
  TTiffBuilder& Long(std::uint32_t at, std::uint32_t value) { return Raw(at, Longs({value})); }

  // Count, entries and next-IFD link of a directory at offset at.
  TTiffBuilder& Directory(std::uint32_t at, std::initializer_list<TEntry> entries, std::uint32_t next = 0) {
    Word(at, static_cast<std::uint16_t>(entries.size()));
    std::uint32_t place = at + 2;
    for (const TEntry& entry : entries) {
      Word(place, entry.id);
      Word(place + 2, entry.type);
      Long(place + 4, entry.count);
      if (entry.inlineBytes.empty()) {
        Long(place + 8, entry.number);
      } else {
        Raw(place + 8, entry.inlineBytes);
      }
      place += 12;
    }
    return Long(place, next);
  }

  // 16-bit and 32-bit numbers in the block's byte order.
  Bytes Words(std::initializer_list<std::uint16_t> values) const {
    TMemoryStream stream;
    for (auto value : values) WriteWord(stream, value, FOrder);
    return stream.Bytes();
  }
  Bytes Longs(std::initializer_list<std::uint32_t> values) const {
    TMemoryStream stream;
    for (auto value : values) WriteLongWord(stream, value, FOrder);
    return stream.Bytes();
  }

  const Bytes& Tiff() const { return FTiff; }
  // "Exif" 00 00, then the TIFF data.
  Bytes Block() const { return Concat({BytesOf(std::string_view("Exif\0\0", 6)), FTiff}); }

 private:
  TTiffByteOrder FOrder;
  Bytes FTiff;
};

// A small JPEG picture of one colour, encoded by the image class.
inline Bytes EncodedPicture(int width, int height) {
  TBitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) std::fill(bitmap.ScanLine(y).begin(), bitmap.ScanLine(y).end(), 0x80);
  TJPEGImage image;
  image.Assign(bitmap);
  TMemoryStream stream;
  image.SaveToStream(stream);
  return stream.Bytes();
}

}  // namespace vorlanth::test
