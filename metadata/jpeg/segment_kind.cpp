#include "metadata/jpeg/segment_kind.h"

#include <algorithm>
#include <string_view>

#include "metadata/core/message_format.h"

namespace vorlanth {

namespace {

constexpr std::uint8_t kCOM = 0xFE;
constexpr std::uint8_t kAPP0 = 0xE0, kAPP1 = 0xE1, kAPP2 = 0xE2, kAPP12 = 0xEC, kAPP13 = 0xED, kAPP14 = 0xEE;
constexpr std::size_t kSignatureCharacters = 24;
// Where the text of an old Olympus or Agfa APP12 block starts its first section.
constexpr std::size_t kPictureInfoSearch = 64;

struct TSignature {
  std::uint8_t Marker;
  TSegmentKind Kind;
  std::string_view Name;
  std::string_view Bytes;  // the data start with these
  // Where readers accept more than Bytes: the size of the signature that
  // the data start with, or nullopt.
  std::optional<std::size_t> (*Lenient)(std::span<const std::uint8_t>) = nullptr;
};

using namespace std::string_view_literals;

std::string_view AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

const TSignature kSignatures[] = {
    {kAPP0, TSegmentKind::skJFIF, "JFIF", "JFIF\0"sv},
    {kAPP0, TSegmentKind::skJFXX, "JFXX", "JFXX\0"sv},
    {kAPP1, TSegmentKind::skExif, "Exif", {}, ExifSignatureSize},
    {kAPP1, TSegmentKind::skXMP, "XMP", AsText(XMPHeader)},
    {kAPP1, TSegmentKind::skExtendedXMP, "extended XMP", "http://ns.adobe.com/xmp/extension/\0"sv},
    {kAPP2, TSegmentKind::skICCProfile, "ICC profile", "ICC_PROFILE\0"sv},
    {kAPP2, TSegmentKind::skMPF, "MPF", "MPF\0"sv},
    {kAPP2, TSegmentKind::skFPXR, "FPXR", "FPXR\0"sv},
    {kAPP12, TSegmentKind::skDucky, "Ducky", "Ducky"sv},
    {kAPP13, TSegmentKind::skPhotoshop, "Photoshop", "Photoshop 3.0\0"sv},
    {kAPP14, TSegmentKind::skAdobe, "Adobe", "Adobe"sv},
};

bool StartsWith(std::span<const std::uint8_t> data, std::string_view prefix) {
  return data.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), data.begin(),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

bool Contains(std::span<const std::uint8_t> data, std::string_view text) {
  const auto found = std::search(data.begin(), data.end(), text.begin(), text.end(),
                                 [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
  return found != data.end();
}

// The printable ASCII text a vendor block starts with, which usually names
// its maker or format.
std::string LeadingText(std::span<const std::uint8_t> data) {
  std::string text;
  for (std::size_t i = 0; i < data.size() && i < kSignatureCharacters && data[i] >= 0x20 && data[i] < 0x7F; ++i) {
    text += static_cast<char>(data[i]);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::optional<std::size_t> ExifSignatureSize(std::span<const std::uint8_t> data) {
  // exiftool reads the block behind "Exif" in any case, NUL and one pad byte
  // of any value, after up to four bytes of garbage; exiv2 only behind
  // "Exif" 00 00, which this includes. A block cut inside its pad byte is
  // still one, if empty.
  constexpr std::string_view kName = "exif";
  constexpr std::size_t kMostGarbage = MaxExifSignatureSize - ExifHeader.size();
  for (std::size_t start = 0; start <= kMostGarbage && start + kName.size() < data.size(); ++start) {
    const auto name = data.subspan(start, kName.size());
    const bool named = std::equal(kName.begin(), kName.end(), name.begin(), [](char a, std::uint8_t b) {
      return a == (b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b);
    });
    if (named && data[start + kName.size()] == 0) return std::min(start + ExifHeader.size(), data.size());
  }
  return std::nullopt;
}

std::string MarkerName(std::uint8_t marker) {
  switch (marker) {
    case 0x01:
      return "TEM";
    case 0xC4:
      return "DHT";
    case 0xC8:
      return "JPG";
    case 0xCC:
      return "DAC";
    case 0xD8:
      return "SOI";
    case 0xD9:
      return "EOI";
    case 0xDA:
      return "SOS";
    case 0xDB:
      return "DQT";
    case 0xDC:
      return "DNL";
    case 0xDD:
      return "DRI";
    case 0xDE:
      return "DHP";
    case 0xDF:
      return "EXP";
    case kCOM:
      return "COM";
    default:
      break;
  }
  if (marker >= 0xC0 && marker <= 0xCF) return "SOF" + std::to_string(marker - 0xC0);
  if (marker >= 0xD0 && marker <= 0xD7) return "RST" + std::to_string(marker - 0xD0);
  if (marker >= kAPP0 && marker <= 0xEF) return "APP" + std::to_string(marker - kAPP0);
  if (marker >= 0xF0 && marker <= 0xFD) return "JPG" + std::to_string(marker - 0xF0);
  return "marker " + HexText(marker, 2);
}

TSegmentIdentity IdentifySegment(std::uint8_t marker, std::span<const std::uint8_t> data) {
  if (marker == kCOM) return {TSegmentKind::skComment, "comment"};
  if (marker < kAPP0 || marker > 0xEF) return {TSegmentKind::skStructure, MarkerName(marker)};
  for (const TSignature& signature : kSignatures) {
    if (signature.Marker != marker) continue;
    const std::optional<std::size_t> size =
        signature.Lenient ? signature.Lenient(data)
                          : (StartsWith(data, signature.Bytes) ? std::optional(signature.Bytes.size()) : std::nullopt);
    if (size) return {signature.Kind, std::string(signature.Name), *size};
  }
  if (marker == kAPP12 && Contains(data.first(std::min(data.size(), kPictureInfoSearch)), "[picture info]")) {
    return {TSegmentKind::skPictureInfo, "APP12 PictureInfo"};
  }
  const std::string leading = LeadingText(data);
  return {TSegmentKind::skVendor, leading.empty() ? MarkerName(marker) : MarkerName(marker) + " " + leading};
}

}  // namespace vorlanth
