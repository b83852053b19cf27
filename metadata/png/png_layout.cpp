/*
 * Judges a walked PNG file for cleaning and builds the cleaned form as ranges of the source plus
 * made bytes. ReadPNGSource must run first: it refuses a file the cleaning cannot handle, picks
 * the Exif chunk whose orientation is read and records whether that chunk already holds the
 * orientation alone. CleanPNG and TPNGLayout::FirstExifBlock only read what it recorded. CleanPNG
 * decides for each chunk whether its source bytes are kept, stand behind a made eXIf chunk or are
 * listed as removed.
 */
#include "metadata/png/png_layout.h"

#include <algorithm>
#include <array>

#include "metadata/core/exceptions.h"
#include "metadata/core/message_format.h"
#include "metadata/core/messages.h"
#include "metadata/jpeg/segment_kind.h"
#include "metadata/png/png_chunk_roles.h"
#include "metadata/png/png_crc.h"
#include "metadata/png/png_text.h"
#include "platform/inflate.h"

namespace vorlanth {

namespace {

// The PNG signature's length; CleanPNG keeps these first source bytes before any chunk.
constexpr std::int64_t kSignatureSize = 8;
// The most of an Exif chunk read for its orientation, as a JPEG head is bounded.
constexpr std::int64_t kMaxExifRead = 64 << 20;

void AppendBigEndian32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A whole chunk: length, type, data and CRC.
std::vector<std::uint8_t> MakeChunk(std::string_view type, std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> chunk;
  AppendBigEndian32(chunk, static_cast<std::uint32_t>(data.size()));
  chunk.insert(chunk.end(), type.begin(), type.end());
  chunk.insert(chunk.end(), data.begin(), data.end());
  // The CRC covers type and data only, so the four length bytes at the front are skipped; with 2
  // data bytes the chunk is 4 + 4 + 2 + 4 = 14 bytes.
  AppendBigEndian32(chunk, UpdatePNGCrc(0, std::span(chunk).subspan(4)));
  return chunk;
}

// Chunks whose CRC does not match are passed over. The first matching eXIf wins even when a raw
// profile comes before it; the first matching raw profile is returned only when no eXIf is found.
std::optional<std::size_t> OrientationExifChunk(const TPNGWalk& walk) {
  std::optional<std::size_t> rawProfile;
  for (std::size_t k = 0; k < walk.Chunks.size(); ++k) {
    const TPNGChunk& chunk = walk.Chunks[k];
    if (!chunk.CrcMatches) continue;
    if (chunk.Type == "eXIf") return k;
    if (IsPNGExifProfile(chunk) && !rawProfile) rawProfile = k;
  }
  return rawProfile;
}

// The TIFF data of an Exif chunk: eXIf's data, a raw profile's bytes (an
// empty block when its fields are broken). EZDecompressionError when a
// compressed profile is damaged.
std::vector<std::uint8_t> ReadExifTiff(TStream& stream, const TPNGChunk& chunk) {
  std::vector<std::uint8_t> data = ReadPNGChunkData(stream, chunk, kMaxExifRead);
  if (chunk.Type == "eXIf") return data;
  // A raw profile is text first; when its fields are broken ReadPNGText gives nullopt and the
  // empty block follows.
  const std::optional<std::string> text = ReadPNGText(chunk.Type, data, PNGMaxTextSize);
  return text ? RawExifProfileTiff(*text) : std::vector<std::uint8_t>{};
}

const TPNGChunk* ExifChunkOf(const TPNGSource& source) {
  return source.ExifChunk ? &source.Walk.Chunks[*source.ExifChunk] : nullptr;
}

void Refuse(const char* message) { throw EPictureStructureError(message); }
void Refuse(const char* format, const std::string& type) { throw EPictureStructureError(WithText(format, type)); }

}  // namespace

TPNGSource ReadPNGSource(TStream& stream) {
  TPNGSource source{WalkPNGChunks(stream), std::nullopt, {}, false};
  const TPNGWalk& walk = source.Walk;
  // Walk damage is checked before any chunk, front() included, is looked at.
  if (!walk.Damage.empty()) Refuse(walk.Damage.c_str());
  if (walk.Chunks.front().Type != "IHDR") Refuse(messages::SPNGFirstNotHeader);
  bool pictureData = false;
  for (const TPNGChunk& chunk : walk.Chunks) {
    const TPNGChunkRole role = PNGChunkRole(chunk);
    if (role == TPNGChunkRole::crUnknownCritical) Refuse(messages::SPNGUnknownCriticalChunk, chunk.Type);
    if (role == TPNGChunkRole::crPicture && !chunk.CrcMatches) Refuse(messages::SPNGPictureChunkDamaged, chunk.Type);
    // Only IDAT counts as picture data here, so a file with other picture chunks but no IDAT is
    // still refused below.
    pictureData = pictureData || chunk.Type == "IDAT";
  }
  if (!pictureData) Refuse(messages::SPNGNoPictureData);
  source.ExifChunk = OrientationExifChunk(walk);
  if (const TPNGChunk* exif = ExifChunkOf(source)) {
    std::vector<std::uint8_t> tiff;
    try {
      tiff = ReadExifTiff(stream, *exif);
    } catch (const EZDecompressionError&) {
      // A damaged profile is unreadable, as damaged TIFF data is.
    }
    source.Orientation = FindKeptOrientation(tiff);
    // Only an eXIf can count as orientation alone, so replacing a raw profile always counts as a
    // change in CleanPNG.
    source.ExifIsOrientationAlone = exif->Type == "eXIf" && source.Orientation.Kept() &&
                                    TiffHoldsOnlyOrientation(tiff, source.Orientation.Orientation);
  }
  return source;
}

TCleanedHead CleanPNG(const TPNGSource& source, const TCleaningRules& rules) {
  const TPNGWalk& walk = source.Walk;
  TCleanedHead cleaned;
  const TPNGChunk* exifChunk = ExifChunkOf(source);
  // The orientation is written back only when asked for, when an Exif chunk was chosen and its
  // orientation is kept. When it is marked unreadable a note says so; either way the Exif chunk
  // itself is removed below.
  const bool keepOrientation = rules.KeepOrientation && exifChunk && source.Orientation.Kept();
  if (rules.KeepOrientation && exifChunk && source.Orientation.Unreadable) {
    cleaned.Notes.push_back(messages::SNoteOrientationNotKept);
  }
  const std::vector<std::uint8_t> orientationData =
      keepOrientation ? OrientationTiffBlock(source.Orientation.Orientation) : std::vector<std::uint8_t>{};
  cleaned.KeepSourceRange(0, kSignatureSize);
  for (const TPNGChunk& chunk : walk.Chunks) {
    const TPNGChunkRole role = PNGChunkRole(chunk);
    // Picture chunks are always kept, and a metadata chunk only without RemoveEverything and with
    // a matching CRC. Every other role, the Exif chunks included, falls through to removal.
    const bool kept = role == TPNGChunkRole::crPicture ||
                      (role == TPNGChunkRole::crMetadata && !rules.RemoveEverything && chunk.CrcMatches);
    if (kept) {
      cleaned.KeepSourceRange(chunk.Offset, chunk.TotalSize());
      continue;
    }
    // Chunks are visited in file order, so the made chunk lands between the ranges kept before and
    // after the Exif chunk.
    if (&chunk == exifChunk && keepOrientation) {
      // The orientation's own chunk stands where the Exif block stood.
      cleaned.AddMadeBytes(MakeChunk("eXIf", orientationData));
    }
    if (!chunk.CrcMatches) cleaned.Notes.push_back(WithText(messages::SNoteChunkDamagedRemoved, chunk.Type));
    cleaned.Removed.push_back({0, PNGChunkKind(chunk), chunk.Offset, chunk.TotalSize()});
  }
  // ReadPNGSource refused any walk with damage, so End, where IEND's chunk ends, is read without a
  // check.
  const std::int64_t end = *walk.End;
  if (end < walk.FileSize && rules.RemoveEverything) {
    cleaned.Removed.push_back({0, "trailer", end, walk.FileSize - end});
  } else if (end < walk.FileSize) {
    // Whatever the source holds after IEND by the time it is copied.
    cleaned.KeepSourceRange(end, std::nullopt);
  }
  // A source whose one Exif chunk already holds its orientation alone is
  // not changed for it.
  const bool onlyOrientationReplaced = keepOrientation && source.ExifIsOrientationAlone &&
                                       cleaned.Removed.size() == 1 && cleaned.Removed[0].Offset == exifChunk->Offset;
  // Changed is false when nothing was removed, or when the one removal is an orientation-only eXIf
  // that was swapped for the same content. For example, a file whose single eXIf holds only a kept
  // orientation has one Removed entry at that chunk's offset, so the file counts as unchanged.
  cleaned.Changed = !cleaned.Removed.empty() && !onlyOrientationReplaced;
  // An unchanged result drops its bytes, pieces and removals but keeps its notes.
  if (!cleaned.Changed) {
    cleaned.Bytes.clear();
    cleaned.Pieces.clear();
    cleaned.Removed.clear();
  }
  return cleaned;
}

std::optional<TFirstExifBlock> TPNGLayout::FirstExifBlock(TStream& source) const {
  const TPNGChunk* exif = ExifChunkOf(Source());
  if (!exif) return std::nullopt;
  TFirstExifBlock block{{ExifHeader.begin(), ExifHeader.end()}, {}};
  try {
    const std::vector<std::uint8_t> tiff = ReadExifTiff(source, *exif);
    block.Data.insert(block.Data.end(), tiff.begin(), tiff.end());
  } catch (const EZDecompressionError& e) {
    // A damaged profile still yields a block holding just the header, with the decompression
    // message as its damage.
    block.Damage = e.Message();
  }
  return block;
}

}  // namespace vorlanth
