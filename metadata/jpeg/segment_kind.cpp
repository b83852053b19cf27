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
  std::string_view Bytes;  // the payload starts with these
  TSegmentKind Kind;
  std::string_view Name;
};

using namespace std::string_view_literals;

const TSignature kSignatures[] = {
    {kAPP0, "JFIF\0"sv, TSegmentKind::skJFIF, "JFIF"},
    {kAPP0, "JFXX\0"sv, TSegmentKind::skJFXX, "JFXX"},
    {kAPP1, "Exif\0"sv, TSegmentKind::skExif, "Exif"},
    {kAPP1, "http://ns.adobe.com/xap/1.0/\0"sv, TSegmentKind::skXMP, "XMP"},
    {kAPP1, "http://ns.adobe.com/xmp/extension/\0"sv, TSegmentKind::skExtendedXMP, "extended XMP"},
    {kAPP2, "ICC_PROFILE\0"sv, TSegmentKind::skICCProfile, "ICC profile"},
    {kAPP2, "MPF\0"sv, TSegmentKind::skMPF, "MPF"},
    {kAPP2, "FPXR\0"sv, TSegmentKind::skFPXR, "FPXR"},
    {kAPP12, "Ducky"sv, TSegmentKind::skDucky, "Ducky"},
    {kAPP13, "Photoshop 3.0\0"sv, TSegmentKind::skPhotoshop, "Photoshop"},
    {kAPP14, "Adobe"sv, TSegmentKind::skAdobe, "Adobe"},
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
    if (signature.Marker == marker && StartsWith(data, signature.Bytes)) {
      return {signature.Kind, std::string(signature.Name)};
    }
  }
  if (marker == kAPP12 && Contains(data.first(std::min(data.size(), kPictureInfoSearch)), "[picture info]")) {
    return {TSegmentKind::skPictureInfo, "APP12 PictureInfo"};
  }
  const std::string leading = LeadingText(data);
  return {TSegmentKind::skVendor, leading.empty() ? MarkerName(marker) : MarkerName(marker) + " " + leading};
}

}  // namespace vorlanth
