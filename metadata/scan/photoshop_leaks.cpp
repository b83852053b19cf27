#include <algorithm>
#include <array>
#include <string_view>

#include "metadata/core/message_format.h"
#include "metadata/scan/leak_class_tables.h"
#include "metadata/scan/printable_text.h"
#include "metadata/scan/segment_scanners.h"

namespace vorlanth {

namespace {

constexpr std::size_t kSignatureSize = 14;  // "Photoshop 3.0\0"
constexpr std::uint16_t kIPTCResource = 0x0404, kExifResource = 0x0422, kXMPResource = 0x0424;
constexpr std::uint16_t kSlicesResource = 0x041A;
// Signature, ID, the shortest name, size.
constexpr std::size_t kSmallestResource = 4 + 2 + 2 + 4;

// Photoshop's own signature and those other writers use for their resources.
constexpr std::array<std::string_view, 5> kResourceSignatures = {"8BIM", "PHUT", "AgHg", "DCSR", "MeSa"};

std::uint32_t BigEndian(std::span<const std::uint8_t> bytes) {
  std::uint32_t value = 0;
  for (std::uint8_t b : bytes) value = (value << 8) | b;
  return value;
}

bool HasResourceSignature(std::span<const std::uint8_t> bytes) {
  const std::string_view signature(reinterpret_cast<const char*>(bytes.data()), 4);
  return std::find(kResourceSignatures.begin(), kResourceSignatures.end(), signature) != kResourceSignatures.end();
}

// Slices name their group after the document; a version 6 resource keeps
// that name after the bounds, later ones inside a descriptor.
std::string SlicesGroupName(std::span<const std::uint8_t> data) {
  constexpr std::uint32_t kVersionWithPlainName = 6;
  constexpr std::size_t kNameAt = 20;  // version, then the bounds
  if (data.size() >= kNameAt + 4 && BigEndian(data.first(4)) == kVersionWithPlainName) {
    const std::size_t units = BigEndian(data.subspan(kNameAt, 4));
    const auto name = data.subspan(kNameAt + 4);
    return Utf16BytesToUtf8(name.first(std::min(name.size(), 2 * units)), true);
  }
  return JoinedStrings(PrintableStrings(data), 1);
}

void ScanResource(std::uint16_t id, std::span<const std::uint8_t> data, const TFindingSink& sink) {
  switch (id) {
    case kIPTCResource:
      return ScanIPTCRecords(data, sink.Within("IPTC"));
    case kExifResource:
      return ScanExifBlock(data, sink);
    case kXMPResource:
      return ScanXMPPacket(data, sink);
    default:
      break;
  }
  const TPhotoshopResourceRule* rule = FindPhotoshopResourceRule(id);
  if (!rule) return;
  if (rule->Class == TLeakClass::lcPicture) {
    sink.Add(rule->Class, rule->Name, ByteCountText(static_cast<long long>(data.size())));
    return;
  }
  const std::string text = id == kSlicesResource ? SlicesGroupName(data) : JoinedStrings(PrintableStrings(data));
  if (!IsBlank(text)) sink.Add(rule->Class, rule->Name, text);
}

}  // namespace

void ScanPhotoshopSegment(std::span<const std::uint8_t> data, const TFindingSink& sink) {
  auto rest = data.subspan(std::min(kSignatureSize, data.size()));
  while (rest.size() >= kSmallestResource && HasResourceSignature(rest)) {
    const auto id = static_cast<std::uint16_t>(BigEndian(rest.subspan(4, 2)));
    // The name: a length byte and its characters, padded to an even size.
    std::size_t at = 6 + ((1 + rest[6] + 1) & ~std::size_t{1});
    if (at > rest.size() || rest.size() - at < 4) break;
    const std::size_t size = BigEndian(rest.subspan(at, 4));
    at += 4;
    const bool cutOff = size > rest.size() - at;
    ScanResource(id, rest.subspan(at, std::min(size, rest.size() - at)), sink);
    if (cutOff) {
      sink.Add(TLeakClass::lcText, "resource cut off", "image resource " + HexText(id, 4));
      return;
    }
    rest = rest.subspan(std::min(at + size + (size & 1), rest.size()));
  }
  // Writers may pad the segment with zeros; anything else is not understood.
  if (std::any_of(rest.begin(), rest.end(), [](std::uint8_t b) { return b != 0; })) {
    sink.Add(TLeakClass::lcText, "unreadable image resources", ByteCountText(static_cast<long long>(rest.size())));
  }
}

}  // namespace vorlanth
