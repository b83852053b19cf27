#include <algorithm>
#include <array>
#include <string>

#include "metadata/scan/binary_fields.h"
#include "metadata/scan/printable_text.h"
#include "metadata/scan/segment_scanners.h"

namespace vorlanth {

namespace {

// "FPXR\0", then a version byte and the kind of the segment.
constexpr std::size_t kTypeAt = 6;
constexpr std::uint8_t kContentsList = 1, kStreamData = 2;
constexpr std::array<std::uint8_t, 3> kJPEGStart = {0xFF, 0xD8, 0xFF};

// A stream segment: the stream's index, the piece's offset in it, the piece.
constexpr std::size_t kPieceAt = 6;
// A property set (little-endian): byte order mark, format, system, class
// id, section count, then each section's format id and offset; a section:
// its size, its count of properties, then each one's id and offset.
constexpr std::size_t kSectionCountAt = 24, kFirstSectionAt = 28, kFormatIDSize = 16;
constexpr std::uint32_t kMaxSections = 4;
constexpr std::uint32_t kFileTime = 64;  // the property type of a date
// FILETIME counts 100 ns steps from 1601; Unix seconds count from 1970.
constexpr std::uint64_t kFileTimeStepsPerSecond = 10'000'000;
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;

// The dates of a property set that starts the stream (its creation and
// modification dates, the time a picture was taken); those pieces that do not
// start a stream are passed over.
void PropertySetDates(std::span<const std::uint8_t> payload, const TFindingSink& sink) {
  const TBinaryFields piece(payload, false);
  if (piece.LongWord(2) != 0u || piece.Word(kPieceAt) != 0xFFFEu) return;
  const TBinaryFields set(payload.subspan(kPieceAt), false);
  const std::uint32_t sections = std::min(set.LongWord(kSectionCountAt).value_or(0), kMaxSections);
  TMergedFindings dates;
  for (std::uint32_t k = 0; k < sections; ++k) {
    const std::size_t section = set.LongWord(kFirstSectionAt + k * (kFormatIDSize + 4) + kFormatIDSize).value_or(0);
    const auto size = set.LongWord(section);
    const auto count = set.LongWord(section + 4);
    if (!size || !count || section > set.Size()) continue;
    // A count the section cannot hold is cut to the pairs it holds.
    const std::size_t pairs = std::min<std::size_t>(*count, (set.Size() - section) / 8);
    for (std::size_t p = 0; p < pairs; ++p) {
      const std::size_t property = section + set.LongWord(section + 12 + p * 8).value_or(0);
      if (set.LongWord(property) != kFileTime) continue;
      const auto low = set.LongWord(property + 4), high = set.LongWord(property + 8);
      if (!low || !high) continue;
      const std::uint64_t steps = std::uint64_t{*high} << 32 | *low;
      const auto seconds = static_cast<std::int64_t>(steps / kFileTimeStepsPerSecond) - kSecondsFrom1601To1970;
      if (steps) dates.Add(TLeakClass::lcTime, "FlashPix date", UnixTimeText(seconds));
    }
  }
  dates.ReportTo(sink);
}

std::string SegmentName(std::uint8_t type) {
  switch (type) {
    case kContentsList:
      return "FlashPix contents list";
    case kStreamData:
      return "FlashPix stream";
    default:
      return "FlashPix data";
  }
}

}  // namespace

// FlashPix streams keep a screen-size preview (a JPEG picture), sound and
// the names of their parts; a stream that holds a JPEG start is a picture.
void ScanFPXRSegment(std::span<const std::uint8_t> data, const TFindingSink& sink) {
  const auto payload = data.subspan(std::min(kTypeAt + 1, data.size()));
  const std::string name = SegmentName(data.size() > kTypeAt ? data[kTypeAt] : 0);
  const auto size = static_cast<long long>(payload.size());
  if (std::search(payload.begin(), payload.end(), kJPEGStart.begin(), kJPEGStart.end()) != payload.end()) {
    sink.Add(TLeakClass::lcPicture, name, ByteCountText(size) + " with a JPEG picture");
    return;
  }
  const auto strings = PrintableStrings(payload);
  sink.Add(TLeakClass::lcText, name, strings.empty() ? ByteCountText(size) : JoinedStrings(strings));
  if (data.size() > kTypeAt && data[kTypeAt] == kStreamData) PropertySetDates(payload, sink);
  AddTextClues(strings, sink);
}

}  // namespace vorlanth
