/*
 * Lists every PNG chunk as a region of a leak report and adds findings from what its data tells.
 * Run walks the chunks and hands each one to Chunk. Chunk reads the data of non-picture chunks and
 * routes it by type and keyword to the Exif, XMP or IPTC scanners or to plain findings. Run then
 * covers damage or trailing data through ScanAfterChunks. All findings go into the one FReport
 * that Run moves out, and ScanPNGForLeaks builds a fresh TPNGScan for each call.
 */
#include "metadata/png/png_leak_scan.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "metadata/png/png_chunk_roles.h"
#include "metadata/png/png_chunks.h"
#include "metadata/png/png_text.h"
#include "metadata/scan/chunk_scan.h"
#include "metadata/scan/leak_class_tables.h"
#include "metadata/scan/printable_text.h"
#include "metadata/scan/segment_scanners.h"
#include "platform/ascii_case.h"
#include "platform/inflate.h"
#include "platform/integer_text.h"

namespace vorlanth {

namespace {

// ImageMagick keeps the XMP packet and the IPTC data of a photo it converts
// as raw profiles too, in hexadecimal.
constexpr std::string_view kRawXMPProfile = "Raw profile type xmp";
constexpr std::string_view kRawIPTCProfile = "Raw profile type iptc";

// A tIME chunk holds a two-byte big-endian year, then month, day, hour, minute and second: 07 E4
// 09 0D 0C 1A 28 gives "2020-09-13 12:26:40". Any size but 7 is shown only as its byte count.
std::string TimeText(std::span<const std::uint8_t> data) {
  if (data.size() != 7) return ByteCountText(static_cast<long long>(data.size()));
  const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  return std::to_string(data[0] << 8 | data[1]) + "-" + two(data[2]) + "-" + two(data[3]) + " " + two(data[4]) + ":" +
         two(data[5]) + ":" + two(data[6]);
}

class TPNGScan {
 public:
  explicit TPNGScan(TStream& stream) : FStream(stream) {}

  TLeakReport Run() {
    const TPNGWalk walk = WalkPNGChunks(FStream, kNoCrcCheck);
    for (const TPNGChunk& chunk : walk.Chunks) Chunk(chunk);
    // Without damage the walk found IEND.
    ScanAfterChunks(FStream, walk.Damage, walk.DamageOffset, walk.End.value_or(walk.FileSize), walk.FileSize, FReport);
    return std::move(FReport);
  }

 private:
  void Chunk(const TPNGChunk& chunk) {
    const std::string kind = PNGChunkKind(chunk);
    // The region is added before anything is read, so picture chunks and chunks that tell nothing
    // still appear in the report, only without findings.
    const TFindingSink sink = AddRegion(FReport, chunk.Offset, chunk.TotalSize(), kind, kind);
    const TPNGChunkRole role = PNGChunkRole(chunk);
    if (role == TPNGChunkRole::crPicture || PNGChunkTellsNothing(chunk)) return;
    // A chunk past the read limit gets a size finding from ReadChunkForScan and nothing more.
    const std::optional<std::vector<std::uint8_t>> read =
        ReadChunkForScan(FStream, chunk.DataOffset(), chunk.Length, sink);
    if (!read) return;
    const std::vector<std::uint8_t>& data = *read;
    if (chunk.Type == "eXIf") {
      ScanExifBlock(data, sink.Within("Exif"));
    } else if (chunk.Type == "tIME") {
      sink.Add(TLeakClass::lcTime, "tIME", TimeText(data));
    } else if (chunk.Keyword.empty()) {
      sink.Add(TLeakClass::lcText, "data not understood", ByteCountText(chunk.Length));
    } else {
      Text(chunk, data, sink, role);
    }
  }

  // Compressed text is unpacked first; from there every text chunk takes
  // one path.
  void Text(const TPNGChunk& chunk, std::span<const std::uint8_t> data, const TFindingSink& sink, TPNGChunkRole role) {
    std::optional<std::string> text;
    try {
      text = ReadPNGText(chunk.Type, data, PNGMaxTextSize);
    } catch (const EZOutputLimitError& e) {
      // Text past PNGMaxTextSize is not treated as damage: only the keyword is reported, with the
      // limit's message as the reason.
      KeywordOnly(chunk, sink, role, e.Message());
      return;
    } catch (const EZDecompressionError& e) {
      sink.Add(TLeakClass::lcText, "damaged text chunk", e.Message());
      KeywordOnly(chunk, sink, role, "damaged");
      return;
    }
    // The branches are tried in order, so a raw Exif profile reaches the Exif scanner before the
    // role test. Raw XMP and IPTC keywords match ignoring ASCII case, while PNGXMPKeyword must
    // match exactly. Blank text adds no finding.
    if (!text) {
      sink.Add(TLeakClass::lcText, "unreadable text chunk", ByteCountText(chunk.Length));
    } else if (IsPNGExifProfile(chunk)) {
      ScanExifBlock(RawExifProfileTiff(*text), sink.Within("Exif"));
    } else if (role == TPNGChunkRole::crExif) {
      sink.Within("Exif").Add(PNGKeywordClass(chunk.Keyword), chunk.Keyword, *text);
    } else if (SameTextIgnoringAsciiCase(chunk.Keyword, kRawXMPProfile)) {
      ScanXMPPacket(RawProfileBytes(*text), sink.Within("XMP"));
    } else if (SameTextIgnoringAsciiCase(chunk.Keyword, kRawIPTCProfile)) {
      ScanIPTCRecords(RawProfileBytes(*text), sink.Within("IPTC"));
    } else if (chunk.Keyword == PNGXMPKeyword) {
      ScanXMPPacket(std::span(reinterpret_cast<const std::uint8_t*>(text->data()), text->size()), sink.Within("XMP"));
    } else if (!IsBlank(*text)) {
      sink.Add(PNGKeywordClass(chunk.Keyword), chunk.Keyword, *text);
      AddTextClues(*text, sink);
    }
  }

  // Compressed text that cannot be read is told by what its keyword says.
  static void KeywordOnly(const TPNGChunk& chunk, const TFindingSink& sink, TPNGChunkRole role,
                          const std::string& why) {
    // For a damaged chunk the value reads "compressed, ", then the size from ByteCountText, then "
    // (damaged)".
    const std::string size = "compressed, " + ByteCountText(chunk.Length) + " (" + why + ")";
    if (role == TPNGChunkRole::crExif) {
      sink.Within("Exif").Add(TLeakClass::lcText, chunk.Keyword, size);
    } else {
      sink.Add(PNGKeywordClass(chunk.Keyword), chunk.Keyword, size);
    }
  }

  TStream& FStream;
  TLeakReport FReport;
};

}  // namespace

TLeakReport ScanPNGForLeaks(TStream& stream) { return TPNGScan(stream).Run(); }

}  // namespace vorlanth
