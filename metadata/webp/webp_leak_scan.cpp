/*
 * Builds a leak report for a WebP file in file order. Run walks the chunks once, lists the RIFF
 * header as a region, then lists each chunk as a region named by its kind, and ends with what
 * follows the chunks, including any damage the walk met. Picture chunks are only listed. EXIF and
 * XMP chunks are read and passed to their scanners, and any other chunk is reported as text giving
 * its byte count. The report is moved out at the end, so each scanner object serves one Run.
 */
#include "metadata/webp/webp_leak_scan.h"

#include <string>
#include <vector>

#include "metadata/jpeg/segment_kind.h"
#include "metadata/scan/chunk_scan.h"
#include "metadata/scan/finding_sink.h"
#include "metadata/scan/segment_scanners.h"
#include "metadata/webp/webp_layout.h"

namespace vorlanth {

namespace {

class TWebPScan {
 public:
  explicit TWebPScan(TStream& stream) : FStream(stream) {}

  TLeakReport Run() {
    const TWebPWalk walk = WalkWebPChunks(FStream);
    AddRegion(FReport, 0, WebPHeaderSize, "RIFF header", "RIFF header");
    for (const TWebPChunk& chunk : walk.Chunks) Chunk(chunk);
    ScanAfterChunks(FStream, walk.Damage, walk.DamageOffset, walk.RiffEnd, walk.FileSize, FReport);
    return std::move(FReport);
  }

 private:
  void Chunk(const TWebPChunk& chunk) {
    const std::string kind = WebPChunkKind(chunk);
    const TFindingSink sink = AddRegion(FReport, chunk.Offset, chunk.TotalSize(), kind, kind);
    // Picture chunks end here with only their region listed, and their bytes are never read.
    if (WebPChunkRole(chunk) == TWebPChunkRole::wrPicture) return;
    const std::optional<std::vector<std::uint8_t>> read =
        ReadChunkForScan(FStream, chunk.DataOffset(), chunk.Size, sink);
    // An absent result ends this chunk with just its region in the report.
    if (!read) return;
    const std::vector<std::uint8_t>& data = *read;
    if (chunk.FourCC == "EXIF") {
      const std::span<const std::uint8_t> block(data);
      // The Exif scanner gets the block after its signature when ExifSignatureSize finds one; with
      // none, it gets the whole block from offset 0.
      ScanExifBlock(block.subspan(ExifSignatureSize(block).value_or(0)), sink.Within("Exif"));
    } else if (chunk.FourCC == "XMP ") {
      ScanXMPPacket(data, sink.Within("XMP"));
    } else {
      sink.Add(TLeakClass::lcText, "data not understood", ByteCountText(chunk.Size));
    }
  }

  TStream& FStream;
  TLeakReport FReport;
};

}  // namespace

TLeakReport ScanWebPForLeaks(TStream& stream) { return TWebPScan(stream).Run(); }

}  // namespace vorlanth
