#include "app/cli/segment_listing.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/cli/readable_value.h"
#include "metadata/jpeg/segment_kind.h"
#include "metadata/scan/finding_sink.h"
#include "metadata/scan/leak_summary.h"

namespace vorlanth {

namespace {

constexpr std::uint8_t kFirstAPPn = 0xE0, kLastAPPn = 0xEF, kCOM = 0xFE;

// Tables, frame and scan headers, EOI: what the picture is made of. The
// scan finds nothing in them; one that held a finding would get a heading
// of its own.
bool IsPictureStructure(const TSegmentInfo& segment) {
  const std::uint8_t marker = segment.Marker;
  return marker != 0 && (marker < kFirstAPPn || marker > kLastAPPn) && marker != kCOM && segment.Findings.empty();
}

// The class names share one column, as wide as the longest of them.
std::string ClassColumn(TLeakClass leakClass) {
  std::size_t width = 0;
  for (TLeakClass each : AllLeakClasses) width = std::max(width, LeakClassName(each).size());
  std::string column(LeakClassName(leakClass));
  column.resize(width, ' ');
  return column;
}

void ListFinding(const TLeakReport& report, std::size_t index, const TSegmentInfo& segment, bool raw,
                 std::ostream& out) {
  const TLeakFinding& finding = report.Findings.at(index);
  out << "    " << ClassColumn(finding.Class) << "  " << finding.Name;
  // Part of a segment that has a name of its own: the IPTC records of a
  // Photoshop segment, the index that points at an image.
  if (finding.Segment != segment.Kind) out << " (" << finding.Segment << ")";
  out << " = " << (raw ? finding.Value : FindingReadableValue(finding, report.Findings)) << '\n';
}

// A run of structure segments is one line: a progressive picture has dozens
// of tables and scan headers, which say nothing about the person and would
// bury the lines that do. The line spans the run, the picture data between
// its scans included, so that the listing still accounts for every byte.
void ListPictureStructure(std::span<const TSegmentInfo> run, std::ostream& out) {
  std::vector<std::pair<std::string, int>> counts;
  for (const TSegmentInfo& segment : run) {
    const std::string name = MarkerName(segment.Marker);
    const auto counted = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == name; });
    if (counted == counts.end()) {
      counts.emplace_back(name, 1);
    } else {
      ++counted->second;
    }
  }
  const std::int64_t begin = run.front().Offset, end = run.back().Offset + run.back().Size;
  out << "  picture at offset " << begin << ", " << ByteCountText(end - begin) << ":";
  for (std::size_t k = 0; k < counts.size(); ++k) {
    out << (k == 0 ? " " : ", ") << counts[k].first;
    if (counts[k].second > 1) out << " x" << counts[k].second;
  }
  out << '\n';
}

}  // namespace

std::string FindingReadableValue(const TLeakFinding& finding, const std::vector<TLeakFinding>& findings) {
  std::string ref;
  for (const TLeakFinding& other : findings) {
    if (other.Segment == finding.Segment && other.Name == finding.Name + "Ref") ref = other.Value;
  }
  return ReadableValue(finding.Name, finding.Value, ref);
}

void ListSegments(const TLeakReport& report, std::ostream& out, bool raw) {
  if (report.Clean()) {
    out << "  nothing found that tells about the person\n";
  } else {
    out << "  found: " << LeakSummary(report) << '\n';
  }
  const std::span<const TSegmentInfo> segments = report.Segments;
  for (std::size_t k = 0; k < segments.size();) {
    if (IsPictureStructure(segments[k])) {
      std::size_t end = k + 1;
      while (end < segments.size() && IsPictureStructure(segments[end])) ++end;
      ListPictureStructure(segments.subspan(k, end - k), out);
      k = end;
      continue;
    }
    const TSegmentInfo& segment = segments[k++];
    out << "  " << segment.Kind << " at offset " << segment.Offset << ", " << ByteCountText(segment.Size) << '\n';
    for (std::size_t index : segment.Findings) ListFinding(report, index, segment, raw, out);
  }
}

}  // namespace vorlanth
