/*
 * Names the leak classes and answers questions about a report's findings: whether a class occurs,
 * which classes occur, and which segments hold a class. Each answer comes from a linear pass over
 * Findings.
 */
#include "metadata/scan/leak_report.h"

#include <algorithm>

namespace vorlanth {

// Each enumerator returns its name. The return after the switch handles a value outside the
// enumerators, such as a cast integer, and gives it the name "text".
std::string_view LeakClassName(TLeakClass leakClass) {
  switch (leakClass) {
    case TLeakClass::lcLocation:
      return "location";
    case TLeakClass::lcPerson:
      return "person";
    case TLeakClass::lcDevice:
      return "device";
    case TLeakClass::lcTime:
      return "time";
    case TLeakClass::lcIdentifier:
      return "identifier";
    case TLeakClass::lcPicture:
      return "picture";
    case TLeakClass::lcText:
      return "text";
  }
  return "text";
}

bool TLeakReport::Has(TLeakClass leakClass) const {
  return std::any_of(Findings.begin(), Findings.end(),
                     [leakClass](const TLeakFinding& finding) { return finding.Class == leakClass; });
}

// Order follows AllLeakClasses, not finding order. Each class costs one pass of Has, so there are
// at most seven passes over Findings.
std::vector<TLeakClass> TLeakReport::Classes() const {
  std::vector<TLeakClass> classes;
  for (TLeakClass leakClass : AllLeakClasses) {
    if (Has(leakClass)) classes.push_back(leakClass);
  }
  return classes;
}

// Duplicates are dropped by a linear search, and the first appearance decides the order. For
// example, findings of the class in Exif, XMP and Exif give {"Exif", "XMP"}.
std::vector<std::string> TLeakReport::SegmentsWith(TLeakClass leakClass) const {
  std::vector<std::string> segments;
  for (const TLeakFinding& finding : Findings) {
    if (finding.Class == leakClass && std::find(segments.begin(), segments.end(), finding.Segment) == segments.end()) {
      segments.push_back(finding.Segment);
    }
  }
  return segments;
}

}  // namespace vorlanth
