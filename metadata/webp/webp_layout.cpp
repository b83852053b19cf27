/*
 * Decides how a WebP file is rewritten when cleaned. ReadWebPSource walks the chunks, rejects
 * damaged files and files without image data, and reads the VP8X header and the first EXIF chunk's
 * orientation. CleanWebP runs a TWebPPlan over that source: it keeps picture chunks and, unless
 * everything goes, other metadata as ranges of the source. It makes a fresh EXIF holding only the
 * orientation where one is kept, and lists every chunk removed. The RIFF header and VP8X are built
 * last, once the body size and flags are known, and placed first among the pieces.
 */
#include "metadata/webp/webp_layout.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "metadata/core/exceptions.h"
#include "metadata/core/messages.h"
#include "metadata/jpeg/segment_kind.h"

namespace vorlanth {

namespace {

// The most of an EXIF chunk read for its orientation, as a JPEG head is bounded.
constexpr std::int64_t kMaxExifRead = 64 << 20;
// VP8X holds ten bytes; a longer one is no writer's.
constexpr std::int64_t kMaxExtendedHeader = 64;

// Chunks that make up the image, kept by every cleaning; any other FourCC but EXIF has the
// metadata role.
constexpr std::array<std::string_view, 7> kPictureChunks = {"VP8X", "ICCP", "ANIM", "ANMF", "ALPH", "VP8 ", "VP8L"};

void AppendLittleEndian32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The size field holds the unpadded length, and a zero pad byte follows odd data: 9 data bytes
// take 4 + 4 + 9 + 1 = 18 bytes.
void AppendChunk(std::vector<std::uint8_t>& bytes, std::string_view fourCC, std::span<const std::uint8_t> data) {
  bytes.insert(bytes.end(), fourCC.begin(), fourCC.end());
  AppendLittleEndian32(bytes, static_cast<std::uint32_t>(data.size()));
  bytes.insert(bytes.end(), data.begin(), data.end());
  if (data.size() & 1) bytes.push_back(0);
}

const TWebPChunk* FirstExifChunk(const TWebPWalk& walk) {
  for (const TWebPChunk& chunk : walk.Chunks) {
    if (chunk.FourCC == "EXIF") return &chunk;
  }
  return nullptr;
}

// The TIFF data of an EXIF chunk, without the "Exif" signature some
// writers put in front of it.
std::span<const std::uint8_t> TiffOf(std::span<const std::uint8_t> data) {
  // When no signature is recognised, the data is taken whole as TIFF.
  return data.subspan(ExifSignatureSize(data).value_or(0));
}

class TWebPPlan {
 public:
  TWebPPlan(const TWebPSource& source, const TCleaningRules& rules) : FSource(source), FRules(rules) {}

  TCleanedHead Run() {
    const TWebPWalk& walk = FSource.Walk;
    const TWebPChunk* exif = FirstExifChunk(walk);
    // Readers look for the orientation only in the extended format.
    const bool extended = !FSource.ExtendedHeader.empty();
    // The orientation is rebuilt only when the rules ask for it, the file is extended, an EXIF
    // chunk exists and its orientation was found.
    const bool keepOrientation = FRules.KeepOrientation && extended && exif && FSource.Orientation.Kept();
    if (FRules.KeepOrientation && exif && FSource.Orientation.Unreadable) {
      FCleaned.Notes.push_back(messages::SNoteOrientationNotKept);
    }
    // The EXIF and XMP flags are cleared and set again below from what is actually written; a
    // simple file has no VP8X, so its flags stay 0 unused.
    std::uint8_t flags = extended ? FSource.ExtendedHeader[0] & ~(WebPExifFlag | WebPXMPFlag) : 0;
    for (const TWebPChunk& chunk : walk.Chunks) {
      // The source VP8X is not copied; PutHeadInFront writes it anew with the new flags.
      if (extended && &chunk == &walk.Chunks.front()) continue;
      const TWebPChunkRole role = WebPChunkRole(chunk);
      if (role == TWebPChunkRole::wrPicture || (role == TWebPChunkRole::wrMetadata && !FRules.RemoveEverything)) {
        FCleaned.KeepSourceRange(chunk.Offset, chunk.TotalSize());
        if (chunk.FourCC == "XMP ") flags |= WebPXMPFlag;
        continue;
      }
      // Only the first EXIF chunk gets a replacement, made at its point in the chunk order; every
      // EXIF chunk, replaced or not, still goes into Removed.
      if (&chunk == exif && keepOrientation) {
        std::vector<std::uint8_t> made;
        AppendChunk(made, "EXIF", OrientationTiffBlock(FSource.Orientation.Orientation));
        FCleaned.AddMadeBytes(made);
        flags |= WebPExifFlag;
      }
      FCleaned.Removed.push_back({0, WebPChunkKind(chunk), chunk.Offset, chunk.TotalSize()});
    }
    const bool trailer = walk.RiffEnd < walk.FileSize;
    if (trailer && FRules.RemoveEverything) {
      FCleaned.Removed.push_back({0, "trailer", walk.RiffEnd, walk.FileSize - walk.RiffEnd});
    }
    // When the only removal is the first EXIF chunk and it already equalled the block that would
    // be made, the output would match the source, so nothing is changed. exif is non-null whenever
    // keepOrientation holds.
    const bool onlyOrientationReplaced = keepOrientation && FSource.ExifIsOrientationAlone &&
                                         FCleaned.Removed.size() == 1 && FCleaned.Removed[0].Offset == exif->Offset;
    FCleaned.Changed = !FCleaned.Removed.empty() && !onlyOrientationReplaced;
    // An unchanged result returns an empty head, dropping the notes and pieces gathered so far.
    if (!FCleaned.Changed) return {};
    // What the RIFF container holds after its header: every piece so far.
    std::int64_t bodySize = 0;
    // Every piece so far has a size; the trailer piece, pushed next without one, stays outside the
    // RIFF body.
    for (const TFilePiece& piece : FCleaned.Pieces) bodySize += *piece.Size;
    // A kept trailer is copied from RiffEnd to the end of the source, after the container.
    if (trailer && !FRules.RemoveEverything) FCleaned.Pieces.push_back({false, walk.RiffEnd, std::nullopt});
    PutHeadInFront(extended, flags, bodySize);
    return std::move(FCleaned);
  }

 private:
  // The RIFF header and VP8X, made last as they tell the size and the
  // flags of what follows; their bytes go behind the others made.
  void PutHeadInFront(bool extended, std::uint8_t flags, std::int64_t bodySize) {
    std::vector<std::uint8_t> head = {'R', 'I', 'F', 'F'};
    std::vector<std::uint8_t> vp8x;
    if (extended) {
      std::vector<std::uint8_t> data = FSource.ExtendedHeader;
      data[0] = flags;
      AppendChunk(vp8x, "VP8X", data);
    }
    // The RIFF size counts "WEBP", VP8X and body: with a ten-byte VP8X (18 bytes as a chunk) and a
    // 1000-byte body, 4 + 18 + 1000 = 1022.
    AppendLittleEndian32(head, static_cast<std::uint32_t>(4 + vp8x.size() + bodySize));
    head.insert(head.end(), {'W', 'E', 'B', 'P'});
    head.insert(head.end(), vp8x.begin(), vp8x.end());
    // The head's piece goes first in the output order, while its bytes are appended behind the
    // bytes already made, at their current end.
    FCleaned.Pieces.insert(FCleaned.Pieces.begin(), {true, static_cast<std::int64_t>(FCleaned.Bytes.size()),
                                                     static_cast<std::int64_t>(head.size())});
    FCleaned.Bytes.insert(FCleaned.Bytes.end(), head.begin(), head.end());
  }

  const TWebPSource& FSource;
  const TCleaningRules& FRules;
  TCleanedHead FCleaned;
};

}  // namespace

TWebPChunkRole WebPChunkRole(const TWebPChunk& chunk) {
  if (std::find(kPictureChunks.begin(), kPictureChunks.end(), chunk.FourCC) != kPictureChunks.end()) {
    return TWebPChunkRole::wrPicture;
  }
  return chunk.FourCC == "EXIF" ? TWebPChunkRole::wrExif : TWebPChunkRole::wrMetadata;
}

TWebPSource ReadWebPSource(TStream& stream) {
  TWebPSource source{WalkWebPChunks(stream), {}, {}, false};
  const TWebPWalk& walk = source.Walk;
  // Damage recorded by the walk becomes an exception here, so a plan never runs on a partial chunk
  // list.
  if (!walk.Damage.empty()) throw EPictureStructureError(walk.Damage);
  // Requiring a VP8, VP8L or ANMF chunk also guarantees that Chunks is not empty before front()
  // below.
  if (!std::any_of(walk.Chunks.begin(), walk.Chunks.end(), [](const TWebPChunk& chunk) {
        return chunk.FourCC == "VP8 " || chunk.FourCC == "VP8L" || chunk.FourCC == "ANMF";
      })) {
    throw EPictureStructureError(messages::SWebPNoPictureData);
  }
  const TWebPChunk& first = walk.Chunks.front();
  if (first.FourCC == "VP8X") {
    // A VP8X must hold at least its ten bytes and at most kMaxExtendedHeader.
    if (first.Size < WebPExtendedHeaderSize || first.Size > kMaxExtendedHeader) {
      throw EPictureStructureError(messages::SWebPHeaderBroken);
    }
    source.ExtendedHeader = ReadWebPChunkData(stream, first, kMaxExtendedHeader);
  }
  if (const TWebPChunk* exif = FirstExifChunk(walk)) {
    const std::vector<std::uint8_t> data = ReadWebPChunkData(stream, *exif, kMaxExifRead);
    source.Orientation = FindKeptOrientation(TiffOf(data));
    // Compares the whole chunk data, any Exif signature included, with the block that would be
    // made; the plan treats such a lone orientation as needing no change.
    source.ExifIsOrientationAlone =
        source.Orientation.Kept() && std::ranges::equal(data, OrientationTiffBlock(source.Orientation.Orientation));
  }
  return source;
}

TCleanedHead CleanWebP(const TWebPSource& source, const TCleaningRules& rules) {
  return TWebPPlan(source, rules).Run();
}

// The TIFF data goes behind ExifHeader, so a chunk written with or without the Exif signature
// gives the same block.
std::optional<TFirstExifBlock> TWebPLayout::FirstExifBlock(TStream& source) const {
  const TWebPChunk* exif = FirstExifChunk(Source().Walk);
  if (!exif) return std::nullopt;
  const std::vector<std::uint8_t> data = ReadWebPChunkData(source, *exif, kMaxExifRead);
  TFirstExifBlock block{{ExifHeader.begin(), ExifHeader.end()}, {}};
  const auto tiff = TiffOf(data);
  block.Data.insert(block.Data.end(), tiff.begin(), tiff.end());
  return block;
}

}  // namespace vorlanth
