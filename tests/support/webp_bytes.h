#pragma once

#include <cstdint>
#include <string_view>

#include "tests/support/bytes.h"

namespace vorlanth::test {

inline Bytes LittleEndianLong(std::uint32_t value) {
  return MakeBytes({int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF), int(value >> 24)});
}

// A whole RIFF chunk: FourCC, size, data and the pad byte after an odd size.
inline Bytes WebPChunk(std::string_view fourCC, const Bytes& data) {
  Bytes chunk = Concat({BytesOf(fourCC), LittleEndianLong(static_cast<std::uint32_t>(data.size())), data});
  if (data.size() & 1) chunk.push_back(0);
  return chunk;
}

// VP8X of a 1x1 canvas with the flags given.
inline Bytes WebPExtendedHeader(std::uint8_t flags) {
  return WebPChunk("VP8X", MakeBytes({flags, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Picture data the walk takes as it stands: nothing decodes it here.
inline Bytes WebPPictureData() { return WebPChunk("VP8L", MakeBytes({0x2F, 0, 0, 0, 0x10, 0x07, 0x10, 0x11, 0x11})); }

// "RIFF", the size of what follows, "WEBP", the chunks; then data after the
// container.
inline Bytes WebPFile(const Bytes& chunks, const Bytes& afterRiff = {}) {
  return Concat({BytesOf("RIFF"), LittleEndianLong(static_cast<std::uint32_t>(4 + chunks.size())), BytesOf("WEBP"),
                 chunks, afterRiff});
}

}  // namespace vorlanth::test
