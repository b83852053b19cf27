/*
 * Writes and counts what a cleaning run reports. RunCleanCommand calls Processed, Failed,
 * PassedOver and Note while it holds Lock(), while Named runs on job threads and takes FLock
 * itself. FNamed links the two paths: Named prints an output's path when it gets its name, and
 * Processed prints the path only if Named did not. Every console write hides the progress line
 * first.
 */
#include "app/cli/clean_report.h"

#include "app/cli/clean_json.h"
#include "app/cli/cli_texts.h"
#include "app/cli/quoted_name.h"
#include "metadata/scan/leak_summary.h"

namespace vorlanth {

void TCleanReport::Named(const std::string& outputName) {
  // Under --json or a dry run, the output is told in the JSON line or in the dry run's line
  // instead.
  if (FJson || FDryRun) return;
  const std::lock_guard lock(FLock);
  FProgress.Hide();
  // At once, so that a batch stopped by force has told every file it wrote.
  FConsole.Out << QuotedName(outputName) << '\n' << std::flush;
  FNamed.insert(outputName);
}

void TCleanReport::Processed(const std::string& file, const TFileResult& result) {
  for (const std::string& note : result.Notes) Note(ProgramLine(note));
  const bool cleaned = result.Outcome == TFileOutcome::foCleaned;
  // Each processed file adds one to exactly one of Cleaned and Unchanged.
  ++(cleaned ? FCounts.Cleaned : FCounts.Unchanged);
  const std::string left = LeakSummary(result.Left);
  if (!left.empty()) {
    ++FCounts.StillCarrying;
    // A dry run still counts what would remain, but writes no "keeps:" line for an output that
    // does not exist.
    if (!FDryRun) Note(KeepsText(result.OutputFileName, left));
  }
  if (FVerbosity == TVerbosity::vbVerbose && !FDryRun) Note(CleanedPartsText(file, result.Removed, left));
  if (FJson) {
    WriteJson(file, cleaned ? kJsonCleaned : kJsonUnchanged, result, "");
    return;
  }
  FProgress.Hide();
  if (FDryRun) {
    FConsole.Out << EscapedControls(DryRunText(file, result.Removed, left)) << '\n' << std::flush;
  } else if (FNamed.erase(result.OutputFileName) == 0) {
    // Not told when it took its name: a file left alone as its own output.
    FConsole.Out << QuotedName(result.OutputFileName) << '\n' << std::flush;
  }
}

void TCleanReport::Failed(const std::string& file, const std::string& message) {
  // Failures bypass Note, so they are written even under -q.
  ++FCounts.Failed;
  FProgress.WriteLine(ProgramLine(message));
  // A failed file has no result, so its JSON gets an empty one with a null output.
  if (FJson) WriteJson(file, kJsonFailed, {}, message);
}

void TCleanReport::PassedOver(const std::string& file, const std::string& note) {
  Note(ProgramLine(note));
  if (FJson) WriteJson(file, kJsonPassedOver, {}, "");
}

void TCleanReport::Note(const std::string& line) {
  // Only -q silences notes; -v only adds lines elsewhere.
  if (FVerbosity != TVerbosity::vbQuiet) FProgress.WriteLine(line);
}

void TCleanReport::WriteJson(const std::string& file, const char* status, const TFileResult& result,
                             const std::string& error) {
  FProgress.Hide();
  FConsole.Out << CleanJsonLine({file, status, FDryRun, result, error}) << '\n' << std::flush;
}

}  // namespace vorlanth
