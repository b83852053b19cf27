/*
 * Turns a cleaned head's plan into a file result, and runs the leak scan over the output when the
 * options ask for it.
 */
#include "app/job/cleaning_result.h"

#include "metadata/formats/picture_formats.h"
#include "metadata/scan/leak_summary.h"

namespace vorlanth {

TFileResult CleaningResult(const std::string& fileName, const std::string& outputName, const TCleanedHead& cleaned) {
  // Notes start empty and Left keeps its default, so a result that is never scanned reports
  // nothing left.
  TFileResult result{cleaned.Changed ? TFileOutcome::foCleaned : TFileOutcome::foUnchanged, outputName, {}};
  for (const std::string& note : cleaned.Notes) result.Notes.push_back(fileName + ": " + note);
  for (const TRemovedPart& part : cleaned.Removed) result.Removed.push_back(part.Text());
  return result;
}

void ScanWhatIsLeft(TStream& output, const TCleanedHead& cleaned, const TJobOptions& options, TFileResult& result) {
  // The scan starts at the first byte, whatever position writing left.
  output.SetPosition(0);
  if (options.Rules.RemoveEverything) {
    // Under RemoveEverything the scan runs even without ScanOutput, and its report goes to the
    // check instead of result.Left.
    CheckCleanedFileHoldsNothing(ScanPictureForLeaks(output, cleaned.PictureData, cleaned.WrittenXMP));
  } else if (options.ScanOutput) {
    result.Left = ScanPictureForLeaks(output, cleaned.PictureData, cleaned.WrittenXMP);
  }
}

}  // namespace vorlanth
