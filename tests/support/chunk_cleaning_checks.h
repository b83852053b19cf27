#pragma once

#include <string>

#include "metadata/cleaning/head_cleaning.h"
#include "metadata/core/exceptions.h"
#include "metadata/formats/picture_formats.h"
#include "metadata/scan/leak_summary.h"
#include "platform/memory_stream.h"
#include "tests/support/bytes.h"
#include "tests/support/head_cleaning_checks.h"

namespace vorlanth::test {

// What the leak scan, the cleaner's oracle, finds in a cleaned file of any
// format that the rules should have removed: after RemoveEverything
// anything, else anything in an Exif block; empty for nothing.
inline std::string LeftForTheFormatScan(const Bytes& output, const TCleaningRules& rules) {
  TReadOnlyMemoryStream stream(output);
  const TLeakReport report = ScanPictureForLeaks(stream);
  if (rules.RemoveEverything) return report.Clean() ? "" : LeakSummary(report);
  std::string left;
  for (const TLeakFinding& finding : report.Findings) {
    if (finding.Segment == "Exif") left += (left.empty() ? "" : ", ") + finding.Name;
  }
  return left;
}

// Cleans a file of a chunk or box format (PNG, WebP, HEIF) by its format's reader,
// planner and check, in memory, as the job does; what came of it, in
// words: "refused: " and the message (of the reader or the planner), "unchanged", or "cleaned" when the
// cleaned file passes its check, a second cleaning leaves it as it is, and
// the leak scan finds nothing in it that the rules remove. Any other
// outcome names a fault.
template <class TSource>
std::string ChunkCleaningOutcome(const Bytes& input, const TCleaningRules& rules, TSource (*read)(TStream&),
                                 TCleanedHead (*clean)(const TSource&, const TCleaningRules&),
                                 void (*check)(TStream&, const TSource&, const TCleanedHead&, const TCleaningRules&)) {
  TReadOnlyMemoryStream stream(input);
  TSource source;
  try {
    source = read(stream);
  } catch (const EPictureStructureError& e) {
    return "refused: " + e.Message();
  }
  TCleanedHead cleaned;
  try {
    cleaned = clean(source, rules);
  } catch (const EPictureStructureError& e) {
    return "refused: " + e.Message();
  }
  const Bytes output = CleanedFile(input, cleaned);
  TReadOnlyMemoryStream written(output);
  try {
    check(written, source, cleaned, rules);
  } catch (const EPictureStructureError& e) {
    return e.Message();
  }
  if (!cleaned.Changed) {
    const std::string left = LeftForTheFormatScan(input, rules);
    return left.empty() ? "unchanged" : "unchanged, but the scan finds: " + left;
  }
  TReadOnlyMemoryStream again(output);
  TSource cleanedSource;
  try {
    cleanedSource = read(again);
  } catch (const EPictureStructureError& e) {
    return "cleaned file refused: " + e.Message();
  }
  if (clean(cleanedSource, rules).Changed) return "cleaned again differently";
  const std::string left = LeftForTheFormatScan(output, rules);
  return left.empty() ? "cleaned" : "leaks: " + left;
}

}  // namespace vorlanth::test
