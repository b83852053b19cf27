/*
 * Reads the entries of a multi-picture index from an APP2 segment's data, and names an image's
 * type from its attribute.
 */
#include "metadata/scan/mpf_index.h"

#include "metadata/exif/tiff_reader.h"
#include "platform/exceptions.h"
#include "platform/memory_stream.h"

namespace vorlanth {

namespace {

// Only the first directory is searched, and only the first tag with this ID is read; the loop
// breaks after it.
constexpr std::uint16_t kMPEntryTag = 0xB002;
// Only the first 12 bytes of each entry are read. SetPosition(k) skips the last four.
constexpr std::size_t kEntrySize = 16;  // attribute, size, offset, two dependent entries
// The mask keeps the low 24 bits, so the flag bits in the top byte do not change the type that
// MPFImageType reports.
constexpr std::uint32_t kTypeMask = 0x00FFFFFF;

}  // namespace

std::vector<TMPFEntry> ReadMPFEntries(std::span<const std::uint8_t> data) {
  // Data shorter than the four-byte header throws instead of reaching the TIFF parser.
  if (data.size() < MPFHeaderSize) throw EReadError();
  TReadOnlyMemoryStream stream(data.subspan(MPFHeaderSize));
  TTiffInfo info = ParseTiffHeader(stream);
  std::vector<TMPFEntry> entries;
  // An index without directories yields no entries rather than an error.
  if (info.Directories.empty()) return entries;
  for (const TTiffDirectoryEntry& tag : info.Directories[0]) {
    if (tag.ID != kMPEntryTag) continue;
    // The entries are UNDEFINED bytes, so their numbers stay in the block's order.
    std::vector<std::uint8_t> bytes(EntryDataSize(info, tag));
    ReadEntryData(info, tag, bytes);
    TReadOnlyMemoryStream list(bytes);
    // Only whole entries are read, and a short tail is ignored. For example, 40 bytes give the
    // entries at offsets 0 and 16; the one at 32 would end at 48.
    for (std::size_t k = 0; k + kEntrySize <= bytes.size(); k += kEntrySize) {
      list.SetPosition(static_cast<std::int64_t>(k));
      TMPFEntry entry;
      entry.Attribute = ReadLongWord(list, info.ByteOrder);
      entry.Size = ReadLongWord(list, info.ByteOrder);
      entry.Offset = ReadLongWord(list, info.ByteOrder);
      entries.push_back(entry);
    }
    break;
  }
  return entries;
}

// The switch tests attribute & kTypeMask. Any value it does not list is named "image".
std::string MPFImageType(std::uint32_t attribute) {
  switch (attribute & kTypeMask) {
    case 0x030000:
      return "primary image";
    case 0x010001:
      return "large thumbnail (VGA)";
    case 0x010002:
      return "large thumbnail (full HD)";
    case 0x010003:
      return "large thumbnail (4K)";
    case 0x010004:
      return "large thumbnail (8K)";
    case 0x010005:
      return "large thumbnail (16K)";
    case 0x020001:
      return "panorama frame";
    case 0x020002:
      return "disparity image";
    case 0x020003:
      return "multi-angle image";
    default:
      return "image";
  }
}

}  // namespace vorlanth
