/*
 * Walks a GPMF block of nested key, type, size and count items, and collects the keys listed in
 * kKeys into merged findings. Text items are reported by value and all others by size. The
 * findings are reported even when the walk meets damage. Damage means an item longer than its
 * list, nesting past kMaxDepth, or nonzero bytes after the last whole item, and it adds a report
 * of unread vendor data.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "metadata/scan/binary_fields.h"
#include "metadata/scan/printable_text.h"
#include "metadata/scan/segment_scanners.h"

namespace vorlanth {

namespace {

// GPMF: a four-letter key, a type letter (0 for a list of nested items), the
// size of one sample, their count, then the samples padded to four bytes.
constexpr std::size_t kItemHeader = 8;
constexpr int kMaxDepth = 8;
constexpr std::uint8_t kNested = 0;

struct TKeyRule {
  std::string_view Key;
  std::string_view Name;
  TLeakClass Class;
};

constexpr TKeyRule kKeys[] = {
    {"CASN", "CameraSerialNumber", TLeakClass::lcDevice}, {"MINF", "Model", TLeakClass::lcDevice},
    {"FMWR", "FirmwareVersion", TLeakClass::lcDevice},    {"DVNM", "DeviceName", TLeakClass::lcDevice},
    {"MUID", "MediaUniqueID", TLeakClass::lcIdentifier},  {"GPS5", "GPSPosition", TLeakClass::lcLocation},
    {"GPS9", "GPSPosition", TLeakClass::lcLocation},      {"GPSU", "GPSDateTime", TLeakClass::lcTime},
};

// Whether the walk met damage.
bool Walk(std::span<const std::uint8_t> items, int depth, TMergedFindings& findings) {
  std::size_t at = 0;
  while (items.size() - at >= kItemHeader) {
    const auto item = items.subspan(at);
    // Blocks end in zeros.
    if (std::all_of(item.begin(), item.begin() + 4, [](std::uint8_t b) { return b == 0; })) return false;
    const std::string key(item.begin(), item.begin() + 4);
    // The value length is the sample size times the big-endian sample count. For example, 4-byte
    // samples with a count of 3 give 12 bytes.
    const std::size_t length = std::size_t{item[5]} * TBinaryFields(item, true).Word(6).value_or(0);
    // An item that claims more bytes than its list has left is damage, and the walk stops.
    if (length > item.size() - kItemHeader) return true;
    const auto value = item.subspan(kItemHeader, length);
    if (item[4] == kNested) {
      // Damage in a nested list ends the walk of every enclosing list. At depth 8 a further nested
      // list counts as damage without being read.
      if (depth == kMaxDepth || Walk(value, depth + 1, findings)) return true;
    } else if (const auto* rule =
                   std::find_if(std::begin(kKeys), std::end(kKeys), [&](const TKeyRule& r) { return r.Key == key; });
               rule != std::end(kKeys)) {
      // Type 'c' holds characters. Other types are reported only by their byte count.
      const bool isText = item[4] == 'c';
      findings.Add(rule->Class, std::string(rule->Name),
                   isText ? std::string(value.begin(), value.end()) : ByteCountText(static_cast<long long>(length)));
    }
    // Skips the value rounded up to four bytes, so a length of 5 advances by 8. The step is capped
    // at the bytes left, so at never passes the end.
    at += kItemHeader + std::min((length + 3) / 4 * 4, item.size() - kItemHeader);
  }
  // A cut item is damage; zeros are padding.
  return std::any_of(items.begin() + static_cast<std::ptrdiff_t>(at), items.end(),
                     [](std::uint8_t b) { return b != 0; });
}

}  // namespace

void ScanGoProBlock(std::span<const std::uint8_t> gpmf, const TFindingSink& sink) {
  TMergedFindings findings;
  const bool damaged = Walk(gpmf, 0, findings);
  findings.ReportTo(sink);
  if (damaged) ReportUnreadVendorData(gpmf, sink);
}

}  // namespace vorlanth
