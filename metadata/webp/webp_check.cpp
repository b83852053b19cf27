/*
 * Verifies a cleaned WebP file by walking the chunks just written and comparing them with the
 * source's walk and the rules applied. An unchanged cleaning must reproduce the same chunk list
 * and RIFF end. Otherwise, the VP8X flags must match the EXIF and XMP chunks present, and at most
 * one EXIF chunk may remain, only as an orientation block. Picture chunks must survive in order
 * with their sizes, and nothing may follow the container when everything is removed. Each failure
 * throws.
 */
#include <string>
#include <utility>
#include <vector>

#include "metadata/core/exceptions.h"
#include "metadata/core/message_format.h"
#include "metadata/core/messages.h"
#include "metadata/webp/webp_layout.h"
#include "platform/exceptions.h"

namespace vorlanth {

namespace {

// Bounds the EXIF chunk read into memory to 64 MiB; ReadWebPChunkData throws for a larger one.
constexpr std::int64_t kMaxExifRead = 64 << 20;

[[noreturn]] void Fail(const std::string& reason) {
  throw EPictureStructureError(WithText(messages::SCleanedFileFailedCheck, reason));
}

// What must come through a cleaning unchanged, in order; VP8X aside, whose
// flags the cleaning writes anew.
std::vector<std::pair<std::string, std::uint32_t>> PictureChunks(const TWebPWalk& walk) {
  std::vector<std::pair<std::string, std::uint32_t>> chunks;
  for (const TWebPChunk& chunk : walk.Chunks) {
    if (WebPChunkRole(chunk) == TWebPChunkRole::wrPicture && chunk.FourCC != "VP8X") {
      chunks.emplace_back(chunk.FourCC, chunk.Size);
    }
  }
  return chunks;
}

bool Has(const TWebPWalk& walk, const char* fourCC) {
  for (const TWebPChunk& chunk : walk.Chunks) {
    if (chunk.FourCC == fourCC) return true;
  }
  return false;
}

}  // namespace

void CheckCleanedWebP(TStream& output, const TWebPSource& source, const TCleanedHead& cleaned,
                      const TCleaningRules& rules) {
  output.SetPosition(0);
  const TWebPWalk written = WalkWebPChunks(output);
  if (!written.Damage.empty()) Fail(written.Damage);
  // With nothing changed, the output should be a copy, so each chunk's FourCC, offset and size,
  // and the RIFF end, must equal the source's.
  if (!cleaned.Changed) {
    if (written.Chunks != source.Walk.Chunks || written.RiffEnd != source.Walk.RiffEnd) {
      throw EWriteError("The copy is not its source");
    }
    return;
  }
  // A VP8X must be written exactly when the source had one.
  if (written.ExtendedFlags.has_value() != !source.ExtendedHeader.empty()) Fail(messages::SCheckWebPHeader);
  if (written.ExtendedFlags && (((*written.ExtendedFlags & WebPExifFlag) != 0) != Has(written, "EXIF") ||
                                ((*written.ExtendedFlags & WebPXMPFlag) != 0) != Has(written, "XMP "))) {
    Fail(messages::SCheckWebPHeader);
  }
  bool orientationSeen = false;
  for (const TWebPChunk& chunk : written.Chunks) {
    const TWebPChunkRole role = WebPChunkRole(chunk);
    if (role == TWebPChunkRole::wrMetadata && rules.RemoveEverything) {
      Fail(WithText(messages::SCheckSegmentLeft, WebPChunkKind(chunk)));
    }
    if (role != TWebPChunkRole::wrExif) continue;
    // An EXIF chunk is allowed only when the orientation is kept and readable, and only once.
    if (!rules.KeepOrientation || !source.Orientation.Kept() || orientationSeen) Fail(messages::SCheckExifLeft);
    if (!TiffHoldsOnlyOrientation(ReadWebPChunkData(output, chunk, kMaxExifRead), source.Orientation.Orientation)) {
      Fail(messages::SCheckOrientationBlock);
    }
    orientationSeen = true;
  }
  // Mirrors the plan: the orientation is rebuilt only for an extended source with an EXIF chunk,
  // so a simple VP8 file may lose its EXIF without failing here.
  const bool orientationExpected =
      rules.KeepOrientation && source.Orientation.Kept() && !source.ExtendedHeader.empty() && Has(source.Walk, "EXIF");
  if (orientationExpected && !orientationSeen) Fail(messages::SCheckOrientationLost);
  if (PictureChunks(written) != PictureChunks(source.Walk)) Fail(messages::SCheckPictureChunksLost);
  // RiffEnd below FileSize means bytes follow the container.
  if (rules.RemoveEverything && written.RiffEnd < written.FileSize) {
    Fail(WithText(messages::SCheckSegmentLeft, "trailer"));
  }
}

}  // namespace vorlanth
