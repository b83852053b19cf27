#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/stream.h"

namespace vorlanth {

// "RIFF", a size, "WEBP": the twelve bytes every WebP file starts with.
bool IsWebPSignature(std::span<const std::uint8_t> firstBytes);
inline constexpr std::int64_t WebPHeaderSize = 12;

// One chunk of the RIFF container: FourCC, size, data and, after an odd
// size, a pad byte.
struct TWebPChunk {
  std::string FourCC;  // as the file holds it: "VP8 ", "XMP ", "EXIF"
  std::int64_t Offset = 0;
  std::uint32_t Size = 0;  // of its data

  std::int64_t DataOffset() const { return Offset + 8; }
  std::int64_t TotalSize() const { return 8 + std::int64_t{Size} + (Size & 1); }
  bool operator==(const TWebPChunk&) const = default;
};

struct TWebPWalk {
  std::vector<TWebPChunk> Chunks;
  // Where the RIFF container ends, as its size says; what follows it up
  // to FileSize is data after the picture.
  std::int64_t RiffEnd = 0;
  std::int64_t FileSize = 0;
  // The flags byte of VP8X when the first chunk is one.
  std::optional<std::uint8_t> ExtendedFlags;
  // Why the walk stopped before RiffEnd, in plain words, and where; empty
  // when it reached it.
  std::string Damage;
  std::int64_t DamageOffset = 0;
};

// The VP8X flags of the metadata a file holds.
inline constexpr std::uint8_t WebPExifFlag = 0x08;
inline constexpr std::uint8_t WebPXMPFlag = 0x04;
inline constexpr std::int64_t WebPExtendedHeaderSize = 10;

// Walks the chunks of the WebP file the stream holds from its start, which
// must hold the signature (EPictureStructureError otherwise), up to the end
// its RIFF size gives, reading only the chunks' headers. Damage is never
// raised: a RIFF size of less than 4 or beyond the file, a chunk that runs
// past the container's end, stop the walk, which says so.
TWebPWalk WalkWebPChunks(TStream& stream);

// The data of a chunk the walk found; EPictureStructureError when it is
// larger than limit (the bound on what is held in memory).
std::vector<std::uint8_t> ReadWebPChunkData(TStream& stream, const TWebPChunk& chunk, std::int64_t limit);

// A FourCC as listings name it, without its trailing space: "VP8", "XMP".
std::string WebPChunkKind(const TWebPChunk& chunk);

}  // namespace vorlanth
