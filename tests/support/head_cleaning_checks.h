#pragma once

#include <array>
#include <string>
#include <utility>

#include "metadata/cleaning/cleaned_head_check.h"
#include "metadata/cleaning/head_cleaning.h"
#include "metadata/core/exceptions.h"
#include "metadata/jpeg/jpeg_head.h"
#include "metadata/scan/leak_scan.h"
#include "metadata/scan/leak_summary.h"
#include "platform/memory_stream.h"
#include "tests/support/bytes.h"

namespace vorlanth::test {

// The whole cleaned file: its pieces, the made bytes and the source's
// ranges, one after another, or the source itself when nothing changed.
inline Bytes CleanedFile(const Bytes& source, const TCleanedHead& cleaned) {
  Bytes file;
  for (const TPlacedPiece& piece : cleaned.PlacedPieces(static_cast<std::int64_t>(source.size()))) {
    const Bytes& from = piece.Made ? cleaned.Bytes : source;
    file.insert(file.end(), from.begin() + piece.From, from.begin() + piece.From + piece.Size);
  }
  return file;
}

inline TCleanedHead CleanedHead(const Bytes& source, const TJPEGHead& head, const TCleaningRules& rules) {
  TReadOnlyMemoryStream stream(source);
  return CleanJPEGHead(head, rules, stream);
}

// What the leak scan, the cleaner's oracle, finds that the rules should
// have removed from a cleaned file, in words; empty for nothing. After
// RemoveEverything that is any finding. Otherwise it is anything in the
// file's own Exif segments, in its head and between its scans (an image of
// a multi-picture index keeps its own), the block that keeps the
// orientation aside: the scan reports no finding in a block that holds only
// an orientation.
inline std::string LeftForTheScan(const Bytes& output, const TCleaningRules& rules) {
  TReadOnlyMemoryStream stream(output);
  const TLeakReport report = ScanJPEGForLeaks(stream);
  if (rules.RemoveEverything) return report.Clean() ? "" : LeakSummary(report);
  std::string left;
  for (const TSegmentInfo& segment : report.Segments) {
    if (segment.SegmentKind != TSegmentKind::skExif || segment.Kind != "Exif") continue;
    for (const std::size_t index : segment.Findings) {
      const TLeakFinding& finding = report.Findings.at(index);
      left += (left.empty() ? "" : ", ") + finding.Name + " (" + finding.Segment + ")";
    }
  }
  return left;
}

// Whether the scan of a cleaned file that takes its picture data and its
// written XMP packet's document from the plan, as the job scans it, finds
// what a scan that reads them from the file finds.
inline bool ThePlannedScanAgrees(const Bytes& file, const TCleanedHead& cleaned) {
  if (!cleaned.PictureData) return false;
  TReadOnlyMemoryStream walked(file);
  TReadOnlyMemoryStream planned(file);
  return ScanJPEGForLeaks(planned, cleaned.PictureData, cleaned.WrittenXMP) == ScanJPEGForLeaks(walked);
}

// Cleans a file by its head, as the job does, and looks at the result; what
// came of it, in words: "refused: " and the walk's message, "unchanged", or
// "cleaned" when the cleaned file walks again, passes its check and has
// nothing more to give up, and the leak scan finds nothing in it that the
// rules remove (LeftForTheScan; an unchanged file is scanned too), and the
// scan with the plan's picture data agrees (ThePlannedScanAgrees). Any
// other outcome names a fault. Any exception of the cleaning passes to the
// caller: cleaning a walked head does not fail.
inline std::string HeadCleaningOutcome(const Bytes& input, const TCleaningRules& rules = {}) {
  TJPEGHead head;
  try {
    head = WalkJPEGHead(input);
  } catch (const EJPEGStructureError& e) {
    return "refused: " + e.Message();
  }
  const TCleanedHead cleaned = CleanedHead(input, head, rules);
  const Bytes output = CleanedFile(input, cleaned);
  if (!ThePlannedScanAgrees(output, cleaned)) return "the plan's picture data mislead the scan";
  if (!cleaned.Changed) {
    const std::string left = LeftForTheScan(input, rules);
    return left.empty() ? "unchanged" : "unchanged, but the scan finds: " + left;
  }
  TJPEGHead outputHead;
  try {
    outputHead = WalkJPEGHead(output);
  } catch (const EJPEGStructureError& e) {
    return "cleaned file refused: " + e.Message();
  }
  try {
    CheckCleanedHead(outputHead, head, rules);
  } catch (const EJPEGStructureError& e) {
    return e.Message();
  }
  const TCleanedHead again = CleanedHead(output, outputHead, rules);
  if (again.Changed && CleanedFile(output, again) != output) return "cleaned again differently";
  const std::string left = LeftForTheScan(output, rules);
  if (!left.empty()) return "leaks: " + left;
  return "cleaned";
}

// Every combination of the rules, named.
inline const std::array<std::pair<const char*, TCleaningRules>, 4> kEveryRuleSet = {{
    {"default", {}},
    {"keep orientation", {false, true}},
    {"everything", {true, false}},
    {"everything, keep orientation", {true, true}},
}};

// The outcome by every rule set: the one outcome when they all agree, else
// each rule set's, named.
inline std::string HeadCleaningOutcomes(const Bytes& input) {
  std::string outcomes;
  bool agree = true;
  std::string first;
  for (const auto& [name, rules] : kEveryRuleSet) {
    const std::string outcome = HeadCleaningOutcome(input, rules);
    if (outcomes.empty()) first = outcome;
    agree = agree && outcome == first;
    outcomes += (outcomes.empty() ? "" : "; ") + std::string(name) + ": " + outcome;
  }
  return agree ? first : outcomes;
}

}  // namespace vorlanth::test
