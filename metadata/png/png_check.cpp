/*
 * Checks a cleaned PNG in output against the source it came from and the rules used, raising
 * EPictureStructureError with a reason on the first failure. It walks the output and checks the
 * CRCs of non-picture chunks only. An unchanged copy must equal the source's walk. Otherwise each
 * chunk's role decides whether it may stay, any Exif must be a single eXIf holding only the kept
 * orientation, and the picture chunks must match the source's in order, type, length and CRC.
 */
#include <string>
#include <tuple>
#include <vector>

#include "metadata/core/exceptions.h"
#include "metadata/core/message_format.h"
#include "metadata/core/messages.h"
#include "metadata/png/png_chunk_roles.h"
#include "metadata/png/png_layout.h"
#include "platform/exceptions.h"

namespace vorlanth {

namespace {

// 64 MiB is the most eXIf data read into memory for the orientation check.
constexpr std::int64_t kMaxExifRead = 64 << 20;

[[noreturn]] void Fail(const std::string& reason) {
  throw EPictureStructureError(WithText(messages::SCleanedFileFailedCheck, reason));
}

// What must come through a cleaning unchanged, in order.
std::vector<std::tuple<std::string, std::uint32_t, std::uint32_t>> PictureChunks(const TPNGWalk& walk) {
  std::vector<std::tuple<std::string, std::uint32_t, std::uint32_t>> chunks;
  for (const TPNGChunk& chunk : walk.Chunks) {
    if (PNGChunkRole(chunk) == TPNGChunkRole::crPicture) chunks.emplace_back(chunk.Type, chunk.Length, chunk.Crc);
  }
  return chunks;
}

bool SameChunks(const TPNGWalk& a, const TPNGWalk& b) { return a.Chunks == b.Chunks && a.End == b.End; }

void CheckExifChunk(TStream& output, const TPNGChunk& chunk, const TPNGSource& source, const TCleaningRules& rules,
                    bool& orientationSeen) {
  // A text chunk that holds Exif always fails here. At most one eXIf passes, and only when the
  // rules keep orientation and the source had one.
  if (chunk.Type != "eXIf" || !rules.KeepOrientation || !source.Orientation.Kept() || orientationSeen) {
    Fail(messages::SCheckExifLeft);
  }
  if (!TiffHoldsOnlyOrientation(ReadPNGChunkData(output, chunk, kMaxExifRead), source.Orientation.Orientation)) {
    Fail(messages::SCheckOrientationBlock);
  }
  orientationSeen = true;
}

}  // namespace

void CheckCleanedPNG(TStream& output, const TPNGSource& source, const TCleanedHead& cleaned,
                     const TCleaningRules& rules) {
  output.SetPosition(0);
  // The picture chunks were copied from the source, whose CRCs were checked;
  // they must match it in type, length and CRC, below.
  const TPNGWalk written =
      WalkPNGChunks(output, [](const TPNGChunk& chunk) { return PNGChunkRole(chunk) != TPNGChunkRole::crPicture; });
  if (!written.Damage.empty()) Fail(written.Damage);
  if (!cleaned.Changed) {
    if (!SameChunks(written, source.Walk)) throw EWriteError("The copy is not its source");
    return;
  }
  bool orientationSeen = false;
  for (const TPNGChunk& chunk : written.Chunks) {
    if (!chunk.CrcMatches) Fail(WithText(messages::SCheckChunkDamaged, chunk.Type));
    switch (PNGChunkRole(chunk)) {
      case TPNGChunkRole::crPicture:
        break;
      case TPNGChunkRole::crExif:
        CheckExifChunk(output, chunk, source, rules, orientationSeen);
        break;
      case TPNGChunkRole::crMetadata:
        if (rules.RemoveEverything) Fail(WithText(messages::SCheckSegmentLeft, PNGChunkKind(chunk)));
        break;
      case TPNGChunkRole::crUnknownCritical:
        Fail(WithText(messages::SCheckSegmentLeft, PNGChunkKind(chunk)));
    }
  }
  // The orientation being allowed is not enough: it must actually be present in the output.
  if (rules.KeepOrientation && source.Orientation.Kept() && !orientationSeen) Fail(messages::SCheckOrientationLost);
  if (PictureChunks(written) != PictureChunks(source.Walk)) Fail(messages::SCheckPictureChunksLost);
  // An empty Damage means the walk reached IEND, so End is set; any bytes after it count as a
  // leftover trailer.
  if (rules.RemoveEverything && *written.End < written.FileSize) Fail(WithText(messages::SCheckSegmentLeft, "trailer"));
}

}  // namespace vorlanth
