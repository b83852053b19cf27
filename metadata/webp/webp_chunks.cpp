/*
 * Reads the RIFF structure of a WebP file: the twelve-byte header, then each chunk's eight-byte
 * header, stepping by the chunk's padded size up to the end that the RIFF size gives. Damage met
 * while walking is recorded in the walk with its offset instead of thrown, so the caller decides
 * what it means; only a missing signature throws. Chunk data is read separately, on demand and
 * within a size bound.
 */
#include "metadata/webp/webp_chunks.h"

#include <algorithm>
#include <array>

#include "metadata/core/exceptions.h"
#include "metadata/core/message_format.h"
#include "metadata/core/messages.h"

namespace vorlanth {

namespace {

// Each chunk walked is held; a file of tiny chunks stops here.
constexpr std::size_t kMaxChunks = 1'000'000;

// Bytes in little-endian order: 1A 00 00 00 gives 26.
std::uint32_t LittleEndian32(const std::uint8_t* bytes) {
  return bytes[0] | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
}

// The size test comes first, so a short span is never read past its end.
bool HasText(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view text) {
  return bytes.size() >= at + text.size() &&
         std::equal(text.begin(), text.end(), bytes.begin() + at, [](char c, std::uint8_t b) { return c == char(b); });
}

}  // namespace

bool IsWebPSignature(std::span<const std::uint8_t> firstBytes) {
  return HasText(firstBytes, 0, "RIFF") && HasText(firstBytes, 8, "WEBP");
}

TWebPWalk WalkWebPChunks(TStream& stream) {
  TWebPWalk walk;
  walk.FileSize = stream.Size();
  std::array<std::uint8_t, WebPHeaderSize> header{};
  stream.SetPosition(0);
  if (stream.Read(header.data(), header.size()) != header.size() || !IsWebPSignature(header)) {
    throw EPictureStructureError(messages::SNotWebPFile);
  }
  // The RIFF size counts from "WEBP" at offset 8, so a size of 26 ends the container at 34.
  const std::uint32_t riffSize = LittleEndian32(header.data() + 4);
  walk.RiffEnd = 8 + std::int64_t{riffSize};
  std::int64_t at = WebPHeaderSize;
  // The offset is captured by reference, so the damage is placed at the chunk where the walk
  // stopped.
  const auto stop = [&](std::string damage) {
    walk.Damage = std::move(damage);
    walk.DamageOffset = at;
  };
  // A size below 4 cannot even hold "WEBP"; a size beyond the file is clipped, so RiffEnd never
  // exceeds FileSize, even with damage set.
  if (riffSize < 4 || walk.RiffEnd > walk.FileSize) {
    walk.RiffEnd = std::min(walk.RiffEnd, walk.FileSize);
    stop(messages::SWebPSizeBroken);
    return walk;
  }
  while (at < walk.RiffEnd) {
    if (walk.Chunks.size() == kMaxChunks) {
      stop(messages::STooManyChunks);
      break;
    }
    std::array<std::uint8_t, 8> chunkHeader{};
    stream.SetPosition(at);
    // Fewer than 8 bytes left before RiffEnd cannot hold a chunk header.
    if (walk.RiffEnd - at < 8 || stream.Read(chunkHeader.data(), chunkHeader.size()) != chunkHeader.size()) {
      stop(messages::SChunkHeaderCut);
      break;
    }
    TWebPChunk chunk;
    chunk.FourCC.assign(chunkHeader.begin(), chunkHeader.begin() + 4);
    chunk.Offset = at;
    chunk.Size = LittleEndian32(chunkHeader.data() + 4);
    // The pad byte of the last chunk may be missing where writers counted
    // without it; the RIFF size must hold the data itself.
    if (chunk.DataOffset() + chunk.Size > walk.RiffEnd) {
      stop(WithText(messages::SWebPChunkCut, WebPChunkKind(chunk)));
      break;
    }
    // The header read has left the stream at the chunk's data, so one byte read here is the flags;
    // only a first VP8X is read.
    if (walk.Chunks.empty() && chunk.FourCC == "VP8X" && chunk.Size >= WebPExtendedHeaderSize) {
      std::uint8_t flags = 0;
      stream.ReadBuffer(&flags, 1);
      walk.ExtendedFlags = flags;
    }
    // A last chunk of odd size without its pad byte puts at + TotalSize one past RiffEnd; clamping
    // ends the loop cleanly instead of reporting damage.
    at = std::min(at + chunk.TotalSize(), walk.RiffEnd);
    walk.Chunks.push_back(std::move(chunk));
  }
  return walk;
}

std::vector<std::uint8_t> ReadWebPChunkData(TStream& stream, const TWebPChunk& chunk, std::int64_t limit) {
  // The size is checked before the allocation, so a huge declared size never reserves memory.
  if (chunk.Size > limit) throw EPictureStructureError(WithText(messages::SChunkTooLarge, WebPChunkKind(chunk)));
  std::vector<std::uint8_t> data(chunk.Size);
  stream.SetPosition(chunk.DataOffset());
  stream.ReadBuffer(data.data(), data.size());
  return data;
}

std::string WebPChunkKind(const TWebPChunk& chunk) {
  std::string kind = chunk.FourCC;
  // For a FourCC of four spaces, find_last_not_of gives npos, and npos + 1 wraps to 0, leaving an
  // empty kind.
  kind.erase(kind.find_last_not_of(' ') + 1);
  return kind;
}

}  // namespace vorlanth
