/*
 * Finds named values in a CIFF block by walking its heaps of directory entries. ScanCIFFBlock
 * takes the byte order from the first two bytes, reads the header length and hands the rest to
 * Heap. Heap recurses into nested heaps up to kMaxDepth and adds a finding for each entry whose ID
 * is in kTags. The findings are merged and reported, and any damage also reports the block's
 * unread data.
 */
#include <algorithm>
#include <string>

#include "metadata/scan/binary_fields.h"
#include "metadata/scan/printable_text.h"
#include "metadata/scan/segment_scanners.h"

namespace vorlanth {

namespace {

// A heap ends with the offset of its directory: a count, then entries of a
// tag word, a size and an offset in the heap. The tag's top bits say where
// the value lies (in the entry itself, or in the heap) and its type; a heap
// may hold heaps.
constexpr std::size_t kHeaderLengthAt = 2;
constexpr std::size_t kEntrySize = 10;
// An in-entry value takes the 8 bytes after the tag word; a heap value is named by the size at
// entry offset 2 and the offset at 6.
constexpr std::size_t kInEntryValueAt = 2, kInEntryValueSize = 8;
constexpr std::uint16_t kLocationMask = 0xC000, kInEntry = 0x4000;
constexpr std::uint16_t kTypeMask = 0x3800, kHeap = 0x2800, kHeap2 = 0x3000;
// Clearing the two location bits leaves the ID with its type bits, so 0x180E keeps its number type
// when matched against kTags.
constexpr std::uint16_t kIDMask = 0x3FFF;
constexpr int kMaxDepth = 8;

struct TTagRule {
  std::uint16_t ID;
  std::string_view Name;
  TLeakClass Class;
};

constexpr TTagRule kTags[] = {
    {0x0805, "CanonFileDescription", TLeakClass::lcText},
    {0x080A, "MakeModel", TLeakClass::lcDevice},
    {0x080B, "CanonFirmwareVersion", TLeakClass::lcDevice},
    {0x0810, "OwnerName", TLeakClass::lcPerson},
    {0x0816, "OriginalFileName", TLeakClass::lcText},
    {0x180B, "SerialNumber", TLeakClass::lcDevice},
    {0x180E, "TimeStamp", TLeakClass::lcTime},
    {0x2007, "JpgFromRaw", TLeakClass::lcPicture},
    {0x2008, "ThumbnailImage", TLeakClass::lcPicture},
};

std::string ValueText(std::uint16_t id, std::span<const std::uint8_t> value, bool bigEndian) {
  const TBinaryFields fields(value, bigEndian);
  switch (id & kTypeMask) {
    case 0x0800: {  // text; MakeModel holds two, one after the other
      std::string text(value.begin(), value.end());
      while (!text.empty() && text.back() == '\0') text.pop_back();
      std::replace(text.begin(), text.end(), '\0', ' ');
      return text;
    }
    case 0x1800:  // 32-bit numbers
      if (const auto number = fields.LongWord(0)) {
        // Only TimeStamp's number is a time, in seconds after 1970; other 32-bit numbers are shown
        // as decimal.
        return (id & kIDMask) == 0x180E ? UnixTimeText(*number) : std::to_string(*number);
      }
      break;
    default:
      break;
  }
  // A value of any other type, or a number too short to read, is told only by its size.
  return ByteCountText(static_cast<long long>(value.size()));
}

// Whether the walk met damage.
bool Heap(std::span<const std::uint8_t> heap, bool bigEndian, int depth, TMergedFindings& findings) {
  const TBinaryFields fields(heap, bigEndian);
  if (heap.size() < 4) return true;
  // The last four bytes give the directory offset; an offset whose count word does not fit makes
  // Word fail and the heap counts as damaged.
  const std::uint32_t directory = fields.LongWord(heap.size() - 4).value_or(0);
  const auto count = fields.Word(directory);
  if (!count) return true;
  // The count is capped at the entries that fit after the count word. A 100-byte heap with its
  // directory at 60 holds at most (100 - 60 - 2) / 10 = 3 entries, so a count of 5 reads 3 and
  // marks damage.
  const std::size_t entries = std::min<std::size_t>(*count, (heap.size() - directory - 2) / kEntrySize);
  bool damaged = entries < *count;
  for (std::size_t k = 0; k < entries; ++k) {
    const std::size_t entry = directory + 2 + k * kEntrySize;
    const std::uint16_t tag = fields.Word(entry).value_or(0);
    const auto value = (tag & kLocationMask) == kInEntry ? fields.Field(entry + kInEntryValueAt, kInEntryValueSize)
                                                         : fields.Field(fields.LongWord(entry + 6).value_or(0),
                                                                        fields.LongWord(entry + 2).value_or(0));
    if (!value) {
      damaged = true;
      continue;
    }
    const std::uint16_t type = tag & kTypeMask;
    if (type == kHeap || type == kHeap2) {
      // At kMaxDepth the nested heap is not entered and is only marked as damage; the order of the
      // || keeps the recursion from running then.
      damaged = depth == kMaxDepth || Heap(*value, bigEndian, depth + 1, findings) || damaged;
      continue;
    }
    const std::uint16_t id = tag & kIDMask;
    const auto* rule = std::find_if(std::begin(kTags), std::end(kTags), [id](const TTagRule& r) { return r.ID == id; });
    if (rule != std::end(kTags)) findings.Add(rule->Class, std::string(rule->Name), ValueText(id, *value, bigEndian));
  }
  return damaged;
}

}  // namespace

void ScanCIFFBlock(std::span<const std::uint8_t> data, const TFindingSink& sink) {
  const bool bigEndian = data.size() >= 2 && data[0] == 'M' && data[1] == 'M';
  const std::uint32_t headerLength = TBinaryFields(data, bigEndian).LongWord(kHeaderLengthAt).value_or(0);
  TMergedFindings findings;
  // A header length past the block is damage at once, and Heap is never called.
  const bool damaged = headerLength > data.size() || Heap(data.subspan(headerLength), bigEndian, 0, findings);
  findings.ReportTo(sink);
  if (damaged) ReportUnreadVendorData(data, sink);
}

}  // namespace vorlanth
