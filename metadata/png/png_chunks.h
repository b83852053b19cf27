#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/stream.h"

namespace vorlanth {

// The eight bytes every PNG file starts with.
bool IsPNGSignature(std::span<const std::uint8_t> firstBytes);

// tEXt, zTXt or iTXt: a chunk that starts with a keyword.
bool IsPNGTextChunk(const std::string& type);

// One chunk as the file holds it: length, type, data, CRC.
struct TPNGChunk {
  std::string Type;          // four letters
  std::int64_t Offset = 0;   // of its length field
  std::uint32_t Length = 0;  // of its data
  std::uint32_t Crc = 0;     // as the file holds it
  // Whether Crc is that of the type and data; taken as true when the walk
  // was told not to check this chunk.
  bool CrcMatches = false;
  // A text chunk's keyword (tEXt, zTXt, iTXt), up to its NUL; empty for
  // the others.
  std::string Keyword;

  std::int64_t DataOffset() const { return Offset + 8; }
  std::int64_t TotalSize() const { return std::int64_t{Length} + 12; }
  // A critical chunk's type starts with a capital letter: a decoder that
  // does not know it cannot show the picture.
  bool Critical() const { return !Type.empty() && Type[0] >= 'A' && Type[0] <= 'Z'; }
  bool operator==(const TPNGChunk&) const = default;
};

// What a walk over a PNG file found.
struct TPNGWalk {
  // In file order, IEND included when it was reached.
  std::vector<TPNGChunk> Chunks;
  // Where IEND ends; nullopt when the walk did not reach it.
  std::optional<std::int64_t> End;
  std::int64_t FileSize = 0;
  // Why the walk stopped before IEND, in plain words, and where; empty when
  // it reached IEND.
  std::string Damage;
  std::int64_t DamageOffset = 0;
};

// Which chunks' CRCs a walk checks; null for every chunk. A chunk that is
// not checked is passed over unread (a text chunk's keyword excepted): a
// written file's picture chunks are copies of ones already checked, and a
// leak scan needs no CRC, while reading megabytes of picture for either
// would cost more than the whole copy.
using TPNGCrcFilter = bool (*)(const TPNGChunk& chunk);
// Checks no chunk's CRC: for a walk that only lists the chunks.
inline constexpr TPNGCrcFilter kNoCrcCheck = [](const TPNGChunk&) { return false; };

// Walks the chunks of the PNG file the stream holds from its start, which
// must hold the signature (EPictureStructureError otherwise), up to IEND. Each
// checked chunk's data is read in blocks for its CRC, so memory stays the
// same for any file; a length is checked against what the stream holds
// before it is followed. Damage is never raised: the walk stops at a chunk
// that runs past the stream's end or whose type is no four letters, and
// says so.
TPNGWalk WalkPNGChunks(TStream& stream, TPNGCrcFilter checkCrcOf = nullptr);

// The data of a chunk the walk found, read from the stream; EPictureStructureError
// when it is larger than limit (the bound on what is held in memory).
std::vector<std::uint8_t> ReadPNGChunkData(TStream& stream, const TPNGChunk& chunk, std::int64_t limit);

}  // namespace vorlanth
