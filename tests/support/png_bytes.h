#pragma once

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

}  // namespace vorlanth::test
