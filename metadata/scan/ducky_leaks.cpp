#include <algorithm>
#include <string>

#include "metadata/scan/printable_text.h"
#include "metadata/scan/segment_scanners.h"

namespace vorlanth {

namespace {

constexpr std::size_t kSignatureSize = 5;  // "Ducky"
constexpr std::uint16_t kEnd = 0, kQuality = 1, kComment = 2, kCopyright = 3;
// A text record: its character count, then UTF-16 big-endian characters.
constexpr std::size_t kTextCountSize = 4;

}  // namespace

// Records of a web export: tag and length words, then the data.
void ScanDuckySegment(std::span<const std::uint8_t> data, const TFindingSink& sink) {
  std::size_t at = std::min(kSignatureSize, data.size());
  // Each record needs 4 header bytes, but a tag of 0 ends the walk cleanly once its two bytes are
  // there.
  while (data.size() - at >= 2) {
    const auto tag = static_cast<std::uint16_t>((data[at] << 8) | data[at + 1]);
    if (tag == kEnd) return;
    if (data.size() - at < 4) break;
    const std::size_t length = (data[at + 2] << 8) | data[at + 3];
    at += 4;
    if (length > data.size() - at) break;
    const auto record = data.subspan(at, length);
    at += length;
    if (tag == kQuality) continue;
    if (tag == kComment || tag == kCopyright) {
      // The four-byte character count is skipped and the characters are decoded from the rest as
      // big-endian UTF-16.
      const std::string text = Utf16BytesToUtf8(record.subspan(std::min(kTextCountSize, record.size())), true);
      if (IsBlank(text)) continue;
      if (tag == kComment) {
        sink.Add(TLeakClass::lcText, "Comment", text);
      } else {
        sink.Add(TLeakClass::lcPerson, "Copyright", text);
      }
    } else {
      const auto strings = PrintableStrings(record);
      sink.Add(TLeakClass::lcText, "Ducky record " + std::to_string(tag),
               strings.empty() ? ByteCountText(static_cast<long long>(length)) : JoinedStrings(strings));
    }
  }
  // Ending with at before the end means some bytes were never read as a record, which is reported
  // once.
  if (at < data.size()) sink.Add(TLeakClass::lcText, "unreadable Ducky records", "cut off");
}

}  // namespace vorlanth
