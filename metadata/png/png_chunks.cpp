/*
 * Reads the chunk layout of a PNG file. WalkPNGChunks checks the signature, then steps from chunk
 * to chunk by each length field, recording the type, offset, length, stored CRC and any text
 * chunk's keyword. For each chunk, the filter chooses between ReadChunkBody, which reads the data
 * in blocks to compute the CRC, and SkipChunkBody, which seeks past it. Damage ends the walk and
 * is recorded rather than thrown. ReadPNGChunkData later fetches one chunk's data at the offset
 * the walk found.
 */
#include "metadata/png/png_chunks.h"

#include <algorithm>
#include <array>

#include "metadata/core/exceptions.h"
#include "metadata/core/message_format.h"
#include "metadata/core/messages.h"
#include "metadata/png/png_crc.h"
#include "platform/cancellation.h"

namespace vorlanth {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kCrcBlock = 256 * 1024;
// The format's longest keyword is 79 bytes.
constexpr std::size_t kKeywordLimit = 80;
constexpr std::uint32_t kMaxLength = 0x7FFFFFFF;
// Each chunk walked is held; a file of tiny chunks stops here.
constexpr std::size_t kMaxChunks = 1'000'000;

std::uint32_t BigEndian32(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

bool IsChunkType(const std::uint8_t* type) {
  return std::all_of(type, type + 4, [](std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

void ReadStoredCrc(TStream& stream, TPNGChunk& chunk) {
  std::array<std::uint8_t, 4> stored{};
  stream.ReadBuffer(stored.data(), stored.size());
  chunk.Crc = BigEndian32(stored.data());
}

// A text chunk's keyword from the first bytes of its data: up to the NUL,
// within the longest keyword the format allows.
std::string KeywordIn(std::span<const std::uint8_t> dataStart) {
  const auto head = dataStart.first(std::min(dataStart.size(), kKeywordLimit));
  return {head.begin(), std::find(head.begin(), head.end(), 0)};
}

// Reads a chunk whose CRC is not checked: a text chunk's keyword and the
// stored CRC only.
void SkipChunkBody(TStream& stream, TPNGChunk& chunk) {
  if (IsPNGTextChunk(chunk.Type)) {
    // At most 80 bytes are read, fewer for a short chunk, however long the text is.
    std::vector<std::uint8_t> head(std::min<std::size_t>(kKeywordLimit, chunk.Length));
    stream.ReadBuffer(head.data(), head.size());
    chunk.Keyword = KeywordIn(head);
  }
  stream.SetPosition(chunk.DataOffset() + chunk.Length);
  ReadStoredCrc(stream, chunk);
  // A skipped chunk counts as matching, so CheckCleanedPNG's CRC test passes over picture chunks
  // it chose not to read.
  chunk.CrcMatches = true;
}

// Reads the chunk's data and CRC in blocks; fills in the CRC, whether it
// matches and a text chunk's keyword.
void ReadChunkBody(TStream& stream, const std::uint8_t* type, TPNGChunk& chunk) {
  // The CRC covers the four type bytes and then the data, not the length field; a start value of 0
  // begins a fresh CRC.
  std::uint32_t crc = UpdatePNGCrc(0, std::span(type, 4));
  // A block is at most 256 KiB, so memory does not grow with the chunk. A zero-length chunk gets
  // an empty block, and the loop never runs.
  std::vector<std::uint8_t> block(std::min<std::size_t>(kCrcBlock, chunk.Length));
  for (std::uint32_t done = 0; done < chunk.Length;) {
    const auto count = std::min<std::size_t>(block.size(), chunk.Length - done);
    stream.ReadBuffer(block.data(), count);
    // Only the first block is searched for the keyword; it holds at least 80 bytes, or the whole
    // chunk, so the longest keyword fits.
    if (done == 0 && IsPNGTextChunk(chunk.Type)) chunk.Keyword = KeywordIn(std::span(block).first(count));
    crc = UpdatePNGCrc(crc, std::span(block).first(count));
    done += static_cast<std::uint32_t>(count);
    StopIfCancelled();
  }
  ReadStoredCrc(stream, chunk);
  chunk.CrcMatches = chunk.Crc == crc;
}

}  // namespace

bool IsPNGTextChunk(const std::string& type) { return type == "tEXt" || type == "zTXt" || type == "iTXt"; }

bool IsPNGSignature(std::span<const std::uint8_t> firstBytes) {
  return firstBytes.size() >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), firstBytes.begin());
}

TPNGWalk WalkPNGChunks(TStream& stream, TPNGCrcFilter checkCrcOf) {
  TPNGWalk walk;
  walk.FileSize = stream.Size();
  std::array<std::uint8_t, 8> header{};
  stream.SetPosition(0);
  if (stream.Read(header.data(), header.size()) != header.size() || !IsPNGSignature(header)) {
    throw EPictureStructureError(messages::SNotPNGFile);
  }
  std::int64_t at = static_cast<std::int64_t>(kSignature.size());
  while (true) {
    const auto stop = [&](std::string damage) {
      walk.Damage = std::move(damage);
      walk.DamageOffset = at;
    };
    if (walk.Chunks.size() == kMaxChunks) {
      stop(messages::STooManyChunks);
      break;
    }
    if (at == walk.FileSize) {
      stop(messages::SPNGEndMissing);
      break;
    }
    stream.SetPosition(at);
    if (stream.Read(header.data(), header.size()) != header.size()) {
      stop(messages::SChunkHeaderCut);
      break;
    }
    TPNGChunk chunk;
    chunk.Type.assign(header.begin() + 4, header.end());
    chunk.Offset = at;
    chunk.Length = BigEndian32(header.data());
    if (!IsChunkType(header.data() + 4)) {
      stop(messages::SPNGChunkTypeBroken);
      break;
    }
    // TotalSize is the length plus 12. For example, at 33 in a 100-byte file, a length of 60 needs
    // 72 bytes but only 67 remain, so the walk stops.
    if (chunk.Length > kMaxLength || chunk.TotalSize() > walk.FileSize - at) {
      stop(WithText(messages::SPNGChunkCut, chunk.Type));
      break;
    }
    if (checkCrcOf == nullptr || checkCrcOf(chunk)) {
      ReadChunkBody(stream, header.data() + 4, chunk);
    } else {
      SkipChunkBody(stream, chunk);
    }
    at += chunk.TotalSize();
    walk.Chunks.push_back(std::move(chunk));
    // IEND ends the walk; bytes after it stay unread, and End marks where they begin.
    if (walk.Chunks.back().Type == "IEND") {
      walk.End = at;
      break;
    }
  }
  return walk;
}

std::vector<std::uint8_t> ReadPNGChunkData(TStream& stream, const TPNGChunk& chunk, std::int64_t limit) {
  // The limit is checked before allocating, so a large length taken from the file cannot create a
  // huge buffer.
  if (chunk.Length > limit) throw EPictureStructureError(WithText(messages::SChunkTooLarge, chunk.Type));
  std::vector<std::uint8_t> data(chunk.Length);
  stream.SetPosition(chunk.DataOffset());
  stream.ReadBuffer(data.data(), data.size());
  return data;
}

}  // namespace vorlanth
