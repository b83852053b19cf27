/*
 * Turns a report into a one-line summary and makes a nonempty report fail the check of a cleaned
 * file.
 */
#include "metadata/scan/leak_summary.h"

#include "metadata/core/exceptions.h"
#include "metadata/core/message_format.h"
#include "metadata/scan/leak_scan.h"

namespace vorlanth {

std::string LeakSummary(const TLeakReport& report) {
  std::string summary;
  for (const TLeakClass leakClass : report.Classes()) {
    std::string segments;
    for (const std::string& segment : report.SegmentsWith(leakClass)) {
      segments += (segments.empty() ? "" : ", ") + segment;
    }
    // Each class becomes "name (segments)". A class listed by Classes always has at least one
    // segment, so the parentheses are never empty.
    summary += (summary.empty() ? "" : ", ") + std::string(LeakClassName(leakClass)) + " (" + segments + ")";
  }
  return summary;
}

// Scans without pictureData or parsedXMP, so the whole file is read.
void CheckCleanedFileHoldsNothing(TStream& output) { CheckCleanedFileHoldsNothing(ScanJPEGForLeaks(output)); }

void CheckCleanedFileHoldsNothing(const TLeakReport& report) {
  if (!report.Clean()) throw EPictureStructureError(WithText(messages::SCleanedFileStillHolds, LeakSummary(report)));
}

}  // namespace vorlanth
