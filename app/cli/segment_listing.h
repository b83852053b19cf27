#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "metadata/scan/leak_report.h"

namespace vorlanth {

// What the leak scan found in a file, as --show lists it: one line with the
// classes found and their segments (or that nothing was found), then every
// segment and region in file order, with its kind, offset and size, each
// finding indented under the segment that holds it. Segments that hold
// nothing are listed too, so that the listing accounts for the whole file.
// Values as a person reads them (FindingReadableValue), or raw as the scan
// gives them.
void ListSegments(const TLeakReport& report, std::ostream& out, bool raw = false);

// The finding's value through ReadableValue, a coordinate with the value of
// its reference tag found beside it in the same segment.
std::string FindingReadableValue(const TLeakFinding& finding, const std::vector<TLeakFinding>& findings);

}  // namespace vorlanth
