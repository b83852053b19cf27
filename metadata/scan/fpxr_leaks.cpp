#include <algorithm>
#include <array>
#include <string>

#include "metadata/scan/printable_text.h"
#include "metadata/scan/segment_scanners.h"

namespace vorlanth {

namespace {

// "FPXR\0", then a version byte and the kind of the segment.
constexpr std::size_t kTypeAt = 6;
constexpr std::uint8_t kContentsList = 1, kStreamData = 2;
constexpr std::array<std::uint8_t, 3> kJPEGStart = {0xFF, 0xD8, 0xFF};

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
  AddTextClues(strings, sink);
}

}  // namespace vorlanth
