#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "metadata/scan/finding_sink.h"
#include "metadata/scan/leak_scan.h"
#include "platform/memory_stream.h"
#include "tests/support/bytes.h"

namespace vorlanth {

// How gtest prints what a scan found.
inline std::ostream& operator<<(std::ostream& out, const TLeakFinding& finding) {
  return out << "{" << LeakClassName(finding.Class) << ", \"" << finding.Segment << "\", \"" << finding.Name << "\", \""
             << finding.Value << "\"}";
}

inline std::ostream& operator<<(std::ostream& out, const TSegmentInfo& segment) {
  return out << "{" << int(segment.Marker) << ", " << segment.Offset << ", " << segment.Size << ", \"" << segment.Kind
             << "\"}";
}

namespace test {

inline TLeakReport ScanBytes(const Bytes& bytes) {
  TMemoryStream stream(bytes);
  return ScanJPEGForLeaks(stream);
}

// A finding without its value, for tests that check what was found and
// where, while values are checked apart.
struct TFound {
  TLeakClass Class;
  std::string Segment;
  std::string Name;
  bool operator==(const TFound&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TFound& found) {
  return out << "{" << LeakClassName(found.Class) << ", \"" << found.Segment << "\", \"" << found.Name << "\"}";
}

inline std::vector<TFound> Found(const TLeakReport& report) {
  std::vector<TFound> found;
  for (const TLeakFinding& finding : report.Findings) found.push_back({finding.Class, finding.Segment, finding.Name});
  return found;
}

}  // namespace test
}  // namespace vorlanth
