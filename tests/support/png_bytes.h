#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "metadata/core/stream_helper.h"
#include "metadata/exif/data_type.h"
#include "tests/support/bytes.h"
#include "tests/support/exif_block.h"

namespace vorlanth::test {

// The CRC-32 of PNG, computed bit by bit: a writer of its own, so that the
// library's table is checked against it rather than against itself.
inline std::uint32_t BitwiseCrc(const Bytes& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const std::uint8_t b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

inline Bytes BigEndianLong(std::uint32_t value) {
  return MakeBytes({int(value >> 24), int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF)});
}

// A whole chunk: length, type, data, CRC.
inline Bytes PNGChunk(std::string_view type, const Bytes& data) {
  const Bytes typed = Concat({BytesOf(type), data});
  return Concat({BigEndianLong(static_cast<std::uint32_t>(data.size())), typed, BigEndianLong(BitwiseCrc(typed))});
}

// The same with its CRC spoilt.
inline Bytes PNGChunkWithBadCrc(std::string_view type, const Bytes& data) {
  Bytes chunk = PNGChunk(type, data);
  chunk.back() ^= 0xFF;
  return chunk;
}

inline Bytes PNGText(std::string_view keyword, std::string_view text) {
  return Concat({BytesOf(keyword), MakeBytes({0}), BytesOf(text)});
}

// A zlib stream of stored blocks, written here so that the inflater is not
// checked against a writer of its own making in the library.
inline Bytes ZlibStored(const Bytes& data) {
  Bytes stream = MakeBytes({0x78, 0x01});
  std::size_t at = 0;
  do {
    const std::size_t size = std::min<std::size_t>(data.size() - at, 0xFFFF);
    const bool last = at + size == data.size();
    stream.insert(stream.end(), {std::uint8_t(last), std::uint8_t(size), std::uint8_t(size >> 8), std::uint8_t(~size),
                                 std::uint8_t(~size >> 8)});
    stream.insert(stream.end(), data.begin() + at, data.begin() + at + size);
    at += size;
  } while (at < data.size());
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return Concat({stream, BigEndianLong(b << 16 | a)});
}

// zTXt's data: keyword, NUL, method 0, the compressed text.
inline Bytes PNGCompressedText(std::string_view keyword, std::string_view text) {
  return Concat({BytesOf(keyword), MakeBytes({0, 0}), ZlibStored(BytesOf(text))});
}

// A compressed iTXt's: keyword, NUL, flag 1, method 0, no language, no
// translated keyword, the compressed text.
inline Bytes PNGCompressedInternationalText(std::string_view keyword, std::string_view text) {
  return Concat({BytesOf(keyword), MakeBytes({0, 1, 0, 0, 0}), ZlibStored(BytesOf(text))});
}

// A raw profile's text as ImageMagick writes it: its name, its length, the
// bytes in hexadecimal.
inline std::string RawProfileText(std::string_view name, const Bytes& bytes) {
  std::string hex = "\n" + std::string(name) + "\n" + std::to_string(bytes.size()) + "\n";
  const char* digits = "0123456789abcdef";
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    hex += std::string{digits[bytes[k] >> 4], digits[bytes[k] & 15]};
    if (k % 36 == 35) hex += "\n";
  }
  return hex + "\n";
}

inline const Bytes kPNGSignature = MakeBytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});

// IHDR of a 1x1 picture, 8-bit grey.
inline Bytes PNGHeader() { return PNGChunk("IHDR", MakeBytes({0, 0, 0, 1, 0, 0, 0, 1, 8, 0, 0, 0, 0})); }
// Its one row (filter 0, one black pixel), deflated in a stored block.
inline Bytes PNGPictureData() {
  return PNGChunk("IDAT", MakeBytes({0x78, 0x01, 0x01, 0x02, 0x00, 0xFD, 0xFF, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01}));
}
inline Bytes PNGEnd() { return PNGChunk("IEND", {}); }

// A 1x1 PNG file with the chunks given between its header and its data.
inline Bytes SmallPNG(const Bytes& beforeData, const Bytes& afterEnd = {}) {
  return Concat({kPNGSignature, PNGHeader(), beforeData, PNGPictureData(), PNGEnd(), afterEnd});
}

// TIFF data whose IFD0 holds the orientation and the camera's make ("Cam"),
// as PNG's eXIf holds it: without the "Exif" signature.
inline Bytes ExifTiffWithOrientation(std::uint16_t orientation) {
  TTiffBuilder tiff(TTiffByteOrder::boBigEndian);
  tiff.Directory(8, {Inline(0x010F, TExifDataType::dtAscii, 4, BytesOf(std::string_view("Cam\0", 4))),
                     Inline(0x0112, TExifDataType::dtShort, 1, tiff.Words({orientation, 0}))});
  return tiff.Tiff();
}

// The same with a position: IFD0 holds the orientation and points at a GPS
// directory that holds the latitude's reference.
inline Bytes ExifTiffWithOrientationAndPosition(std::uint16_t orientation) {
  TTiffBuilder tiff(TTiffByteOrder::boBigEndian);
  tiff.Directory(8, {Inline(0x0112, TExifDataType::dtShort, 1, tiff.Words({orientation, 0})),
                     At(0x8825, TExifDataType::dtLong, 1, 38)});
  tiff.Directory(38, {Inline(0x0001, TExifDataType::dtAscii, 2, BytesOf(std::string_view("N\0\0\0", 4)))});
  return tiff.Tiff();
}

}  // namespace vorlanth::test
