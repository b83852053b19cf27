#include "metadata/png/png_leak_scan.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "metadata/jpeg/segment_kind.h"
#include "metadata/png/png_chunk_roles.h"
#include "metadata/png/png_chunks.h"
#include "metadata/scan/chunk_scan.h"
#include "metadata/scan/leak_class_tables.h"
#include "metadata/scan/printable_text.h"
#include "metadata/scan/segment_scanners.h"
#include "platform/integer_text.h"

namespace vorlanth {

namespace {

// A text chunk's parts after its keyword.
struct TPNGText {
  bool Compressed = false;
  std::string Text;  // empty when compressed
};

// tEXt: keyword, NUL, text. zTXt: keyword, NUL, method, compressed text.
// iTXt: keyword, NUL, compressed flag, method, language, NUL, translated
// keyword, NUL, text.
std::optional<TPNGText> ParseText(const std::string& type, std::span<const std::uint8_t> data) {
  auto at = std::find(data.begin(), data.end(), 0);
  if (at == data.end()) return std::nullopt;
  ++at;
  if (type == "zTXt") return TPNGText{true, {}};
  if (type == "iTXt") {
    if (data.end() - at < 2) return std::nullopt;
    const bool compressed = *at != 0;
    at += 2;
    for (int field = 0; field < 2; ++field) {
      at = std::find(at, data.end(), 0);
      if (at == data.end()) return std::nullopt;
      ++at;
    }
    if (compressed) return TPNGText{true, {}};
  }
  return TPNGText{false, std::string(at, data.end())};
}

// A raw profile as ImageMagick writes it: a line with its name, one with
// its length, then the bytes in hexadecimal across many lines.
std::vector<std::uint8_t> RawProfileBytes(const std::string& text) {
  std::size_t at = 0;
  for (int line = 0; line < 3 && at != std::string::npos; ++line) at = text.find('\n', at + (line ? 1 : 0));
  std::vector<std::uint8_t> bytes;
  int high = -1;
  for (std::size_t k = at == std::string::npos ? text.size() : at; k < text.size(); ++k) {
    const int digit = HexDigitValue(text[k]);
    if (digit < 0) continue;
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high << 4 | digit));
      high = -1;
    }
  }
  return bytes;
}

void ScanExifProfile(const std::vector<std::uint8_t>& bytes, const TFindingSink& sink) {
  const std::size_t signature = ExifSignatureSize(bytes).value_or(0);
  ScanExifBlock(std::span(bytes).subspan(signature), sink);
}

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
    const TPNGWalk walk = WalkPNGChunks(FStream, [](const TPNGChunk&) { return false; });
    for (const TPNGChunk& chunk : walk.Chunks) Chunk(chunk);
    // Without damage the walk found IEND.
    ScanAfterChunks(FStream, walk.Damage, walk.DamageOffset, walk.End.value_or(walk.FileSize), walk.FileSize, FReport);
    return std::move(FReport);
  }

 private:
  void Chunk(const TPNGChunk& chunk) {
    const std::string kind = PNGChunkKind(chunk);
    const TFindingSink sink = AddRegion(FReport, chunk.Offset, chunk.TotalSize(), kind, kind);
    const TPNGChunkRole role = PNGChunkRole(chunk);
    if (role == TPNGChunkRole::crPicture || PNGChunkTellsNothing(chunk)) return;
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

  void Text(const TPNGChunk& chunk, std::span<const std::uint8_t> data, const TFindingSink& sink, TPNGChunkRole role) {
    const std::optional<TPNGText> text = ParseText(chunk.Type, data);
    if (!text) {
      sink.Add(TLeakClass::lcText, "unreadable text chunk", ByteCountText(chunk.Length));
    } else if (text->Compressed) {
      // Compressed text is not unpacked; what its keyword says is reported.
      const std::string size = "compressed, " + ByteCountText(chunk.Length);
      if (role == TPNGChunkRole::crExif) {
        sink.Within("Exif").Add(TLeakClass::lcText, chunk.Keyword, size);
      } else {
        sink.Add(PNGKeywordClass(chunk.Keyword), chunk.Keyword, size);
      }
    } else if (IsPNGExifProfile(chunk)) {
      ScanExifProfile(RawProfileBytes(text->Text), sink.Within("Exif"));
    } else if (role == TPNGChunkRole::crExif) {
      sink.Within("Exif").Add(PNGKeywordClass(chunk.Keyword), chunk.Keyword, text->Text);
    } else if (chunk.Keyword == PNGXMPKeyword) {
      ScanXMPPacket(std::span(reinterpret_cast<const std::uint8_t*>(text->Text.data()), text->Text.size()),
                    sink.Within("XMP"));
    } else if (!IsBlank(text->Text)) {
      sink.Add(PNGKeywordClass(chunk.Keyword), chunk.Keyword, text->Text);
      AddTextClues(text->Text, sink);
    }
  }

  TStream& FStream;
  TLeakReport FReport;
};

}  // namespace

TLeakReport ScanPNGForLeaks(TStream& stream) { return TPNGScan(stream).Run(); }

}  // namespace vorlanth
