/*
 * Reads IPTC-IIM datasets, each a 0x1C marker, record, dataset, length and value. ScanIPTCRecords
 * walks a run of datasets and names each one by FindIPTCDataSetRule, or as record:dataset when no
 * rule is found. It merges repeated names and then reports damage once at the end. ScanIPTCWithin
 * searches arbitrary bytes for runs of at least two whole envelope or application datasets and
 * scans each run.
 */
#include <algorithm>
#include <string>

#include "metadata/scan/leak_class_tables.h"
#include "metadata/scan/segment_scanners.h"

namespace vorlanth {

namespace {

constexpr std::uint8_t kTagMarker = 0x1C;
constexpr std::size_t kHeaderSize = 5;  // marker, record, dataset, 16-bit length
// When this bit is set, the low bits give how many following bytes hold the real length.
constexpr std::uint16_t kExtendedLength = 0x8000;
constexpr std::size_t kMaxLengthBytes = 4;

// The bytes of the datasets that follow each other from at on, whole and of
// the envelope or application record; empty when fewer than two do.
std::span<const std::uint8_t> DataSetRun(std::span<const std::uint8_t> data, std::size_t at) {
  constexpr std::uint8_t kEnvelope = 1, kApplication = 2;
  constexpr std::size_t kMinDataSets = 2;
  std::size_t end = at, count = 0;
  while (data.size() - end >= kHeaderSize && data[end] == kTagMarker &&
         (data[end + 1] == kEnvelope || data[end + 1] == kApplication)) {
    // For example, length bytes 0x01 0x2C give 300.
    const std::size_t length = (data[end + 3] << 8) | data[end + 4];
    // Extended lengths end a run here, so a run holds only datasets with plain 16-bit lengths.
    if (length & kExtendedLength || length > data.size() - end - kHeaderSize) break;
    end += kHeaderSize + length;
    ++count;
  }
  // Requiring two datasets keeps a stray 0x1C byte from being taken for IPTC.
  return count < kMinDataSets ? std::span<const std::uint8_t>() : data.subspan(at, end - at);
}

std::string DataSetName(std::uint8_t record, std::uint8_t dataSet) {
  return "IPTC " + std::to_string(record) + ":" + std::to_string(dataSet);
}

}  // namespace

void ScanIPTCRecords(std::span<const std::uint8_t> records, const TFindingSink& sink) {
  TMergedFindings findings;
  std::size_t at = 0;
  bool damaged = false;
  while (at < records.size()) {
    // The walk ends at a byte that is not a marker, or at a header cut short. Only nonzero bytes
    // from there on count as damage.
    if (records[at] != kTagMarker || records.size() - at < kHeaderSize) {
      // Writers pad the resource with zeros; anything else is not understood.
      damaged = std::any_of(records.begin() + static_cast<std::ptrdiff_t>(at), records.end(),
                            [](std::uint8_t b) { return b != 0; });
      break;
    }
    const std::uint8_t record = records[at + 1], dataSet = records[at + 2];
    std::size_t length = (records[at + 3] << 8) | records[at + 4];
    at += kHeaderSize;
    if (length & kExtendedLength) {
      const std::size_t lengthBytes = length & ~kExtendedLength;
      // More than four length bytes, or fewer left than announced, cannot be read, so this is
      // damage.
      if (lengthBytes > kMaxLengthBytes || records.size() - at < lengthBytes) {
        damaged = true;
        break;
      }
      length = 0;
      // The length bytes are big-endian. For example, 0x8002 followed by 01 00 gives 256.
      for (std::size_t k = 0; k < lengthBytes; ++k) length = (length << 8) | records[at++];
    }
    // A dataset cut off by the end of the resource still shows what it holds.
    damaged = length > records.size() - at;
    // A cut value is clipped to the bytes left. at then reaches the end, so this dataset is the
    // last one.
    const auto value = records.subspan(at, std::min(length, records.size() - at));
    at += value.size();
    const TIPTCDataSetRule* rule = FindIPTCDataSetRule(record, dataSet);
    // A rule with no class marks a dataset that is skipped.
    if (rule && !rule->Class) continue;
    const TLeakClass leakClass = rule ? *rule->Class : TLeakClass::lcText;
    const std::string name = rule ? std::string(rule->Name) : DataSetName(record, dataSet);
    findings.Add(leakClass, name,
                 leakClass == TLeakClass::lcPicture ? ByteCountText(static_cast<long long>(value.size()))
                                                    : std::string(value.begin(), value.end()));
  }
  findings.ReportTo(sink);
  if (damaged) sink.Add(TLeakClass::lcText, "unreadable IPTC data", "cut off or not IPTC-IIM");
}

void ScanIPTCWithin(std::span<const std::uint8_t> data, const TFindingSink& sink) {
  for (std::size_t at = 0; at < data.size(); ++at) {
    if (data[at] != kTagMarker) continue;
    if (const auto run = DataSetRun(data, at); !run.empty()) {
      ScanIPTCRecords(run, sink);
      // This jumps to the last byte of the run, and the loop's ++at steps past it.
      at += run.size() - 1;
    }
  }
}

}  // namespace vorlanth
