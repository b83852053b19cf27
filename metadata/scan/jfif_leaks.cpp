/*
 * Turns JFIF and JFXX APP0 segments into picture findings: a JFIF segment gives one only when the
 * thumbnail width and height bytes at offsets 12 and 13 are both nonzero, while a JFXX segment
 * always gives one, naming the bytes after its extension code and the format that code names.
 */
#include <string>

#include "metadata/scan/segment_scanners.h"

namespace vorlanth {

namespace {

// "JFIF\0", version, units, horizontal and vertical density.
constexpr std::size_t kJFIFThumbnailWidthAt = 12;
// "JFXX\0", then the extension code.
constexpr std::size_t kJFXXCodeAt = 5;

std::string JFXXThumbnailFormat(std::uint8_t code) {
  switch (code) {
    case 0x10:
      return "JPEG";
    case 0x11:
      return "palette";
    case 0x13:
      return "RGB";
    default:
      return "unknown format";
  }
}

}  // namespace

void ScanJFIFSegment(std::span<const std::uint8_t> data, const TFindingSink& sink) {
  if (data.size() < kJFIFThumbnailWidthAt + 2) return;
  const unsigned width = data[kJFIFThumbnailWidthAt], height = data[kJFIFThumbnailWidthAt + 1];
  if (width * height > 0) {
    sink.Add(TLeakClass::lcPicture, "JFIF thumbnail", std::to_string(width) + "x" + std::to_string(height) + " pixels");
  }
}

void ScanJFXXSegment(std::span<const std::uint8_t> data, const TFindingSink& sink) {
  // The extension exists only to carry a thumbnail.
  const std::string format = data.size() > kJFXXCodeAt ? JFXXThumbnailFormat(data[kJFXXCodeAt]) : "cut off";
  // A segment of five or six bytes gives 0 bytes; one of 106 bytes gives 106 - 5 - 1 = 100.
  const auto size = static_cast<long long>(data.size() > kJFXXCodeAt ? data.size() - kJFXXCodeAt - 1 : 0);
  sink.Add(TLeakClass::lcPicture, "JFXX thumbnail", ByteCountText(size) + ", " + format);
}

}  // namespace vorlanth
