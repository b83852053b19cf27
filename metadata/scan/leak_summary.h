#pragma once

#include <string>

#include "metadata/scan/leak_report.h"
#include "metadata/scan/leak_scan.h"
#include "platform/stream.h"

namespace vorlanth {

// What a report found, one class after another in the order of
// AllLeakClasses, each with the segments that hold it:
// "location (XMP), person (IPTC, XMP), text (comment)". Empty for a clean
// report.
std::string LeakSummary(const TLeakReport& report);

// The leak scan of a cleaned file that must hold nothing (the output of a
// cleaning by RemoveEverything): EPictureStructureError "the cleaned file still
// holds: " and the summary otherwise. The stream is read from its position.
void CheckCleanedFileHoldsNothing(TStream& output);
// The same for the report of a scan already made, of a file of any format.
void CheckCleanedFileHoldsNothing(const TLeakReport& report);

}  // namespace vorlanth
