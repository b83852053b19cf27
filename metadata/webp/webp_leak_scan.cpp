#include "metadata/webp/webp_leak_scan.h"

#include <string>
#include <vector>

#include "metadata/jpeg/segment_kind.h"
#include "metadata/scan/finding_sink.h"
#include "metadata/scan/segment_scanners.h"
#include "metadata/scan/trailer_leaks.h"
#include "metadata/webp/webp_layout.h"

namespace vorlanth {

namespace {

// The most of one chunk read into memory; a larger one is reported by its size.
constexpr std::uint32_t kMaxChunkRead = 64 << 20;

class TWebPScan {
 public:
  explicit TWebPScan(TStream& stream) : FStream(stream) {}

  TLeakReport Run() {
    const TWebPWalk walk = WalkWebPChunks(FStream);
    Region(0, WebPHeaderSize, "RIFF header", "RIFF header");
    for (const TWebPChunk& chunk : walk.Chunks) Chunk(chunk);
    if (!walk.Damage.empty()) {
      Region(walk.DamageOffset, walk.FileSize - walk.DamageOffset, "damaged data", "damaged data")
          .Add(TLeakClass::lcText, "damaged structure", walk.Damage);
    } else if (walk.RiffEnd < walk.FileSize) {
      const std::int64_t size = walk.FileSize - walk.RiffEnd;
      ScanDataAfterPicture(FStream, walk.RiffEnd, walk.FileSize, size,
                           Region(walk.RiffEnd, size, "trailer", "trailer"));
    }
    return std::move(FReport);
  }

 private:
  void Chunk(const TWebPChunk& chunk) {
    const std::string kind = WebPChunkKind(chunk);
    const TFindingSink sink = Region(chunk.Offset, chunk.TotalSize(), kind, kind);
    if (WebPChunkRole(chunk) == TWebPChunkRole::wrPicture) return;
    if (chunk.Size > kMaxChunkRead) {
      sink.Add(TLeakClass::lcText, "chunk too large to read", ByteCountText(chunk.Size));
      return;
    }
    std::vector<std::uint8_t> data(chunk.Size);
    FStream.SetPosition(chunk.DataOffset());
    FStream.ReadBuffer(data.data(), data.size());
    if (chunk.FourCC == "EXIF") {
      const std::span<const std::uint8_t> block(data);
      ScanExifBlock(block.subspan(ExifSignatureSize(block).value_or(0)), sink.Within("Exif"));
    } else if (chunk.FourCC == "XMP ") {
      ScanXMPPacket(data, sink.Within("XMP"));
    } else {
      sink.Add(TLeakClass::lcText, "data not understood", ByteCountText(chunk.Size));
    }
  }

  TFindingSink Region(std::int64_t offset, std::int64_t size, const std::string& kind, const std::string& segment) {
    FReport.Segments.push_back({0, offset, size, kind});
    return {FReport, FReport.Segments.size() - 1, "", segment};
  }

  TStream& FStream;
  TLeakReport FReport;
};

}  // namespace

TLeakReport ScanWebPForLeaks(TStream& stream) { return TWebPScan(stream).Run(); }

}  // namespace vorlanth
