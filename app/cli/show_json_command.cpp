/*
 * Writes --show --json output, one JSON line per path on standard output, built by ShowJsonLine.
 * SegmentsJson groups a scan's findings under their segment names. A path that is not a regular
 * file is passed over or failed, with a note on standard error. A scan error goes to both streams,
 * and a cancellation stops the loop before the exit status is chosen.
 */
#include "app/cli/show_json_command.h"

#include <algorithm>
#include <exception>

#include "app/cli/clean_json.h"
#include "app/cli/cli_texts.h"
#include "app/cli/json_text.h"
#include "app/cli/name_notes.h"
#include "app/cli/progress_line.h"
#include "app/cli/segment_listing.h"
#include "app/cli/show_command.h"
#include "app/job/file_message.h"
#include "app/job/source_look.h"
#include "metadata/formats/picture_formats.h"
#include "platform/cancellation.h"

namespace vorlanth {

namespace {

// The findings grouped by segment, the segments in the order of their
// first finding (the scan's order, which is the file's).
std::string SegmentsJson(const TLeakReport& report) {
  std::vector<std::string> order;
  std::vector<std::vector<std::string>> findings;
  for (const TLeakFinding& finding : report.Findings) {
    // A linear search over the segment names seen so far; order and findings stay index-aligned,
    // so a new name appends to both.
    auto at = std::find(order.begin(), order.end(), finding.Segment);
    if (at == order.end()) {
      order.push_back(finding.Segment);
      findings.emplace_back();
      at = order.end() - 1;
    }
    findings[static_cast<std::size_t>(at - order.begin())].push_back(JsonObject({
        {"class", JsonString(LeakClassName(finding.Class))},
        {"name", JsonString(finding.Name)},
        {"value", JsonString(finding.Value)},
        {"readable", JsonString(FindingReadableValue(finding, report.Findings))},
    }));
  }
  TJsonMembers segments;
  for (std::size_t i = 0; i < order.size(); ++i) segments.emplace_back(order[i], JsonArray(findings[i]));
  return JsonObject(segments);
}

std::string ShowJsonLine(const std::string& path, const char* status, const std::string& segments,
                         const std::string& error) {
  return JsonObject({
      {"input", JsonString(path)},
      {"status", JsonString(status)},
      {"segments", segments},
      {"error", error.empty() ? kJsonNull : JsonString(error)},
  });
}

}  // namespace

int RunShowJsonCommand(const TCommandLine& line, const TConsole& console) {
  TProgressLine err(console.Err, false);
  bool failed = false;
  for (const std::string& path : line.Paths) {
    if (CancelRequest() != TCancelRequest::crNone) break;
    // Reading a pipe or a device could block or never end.
    if (const TSourceLook source = LookAtSource(path); NeedsLook(path) && source.Kind != TSourceKind::skFile) {
      // The note decides the status, the error field and whether the exit status fails: a failing
      // note's text goes into the error field, and a passed-over path leaves it null.
      const TNoFileNote note = NoFileNote(path, source, false);
      err.WriteLine(ProgramLine(note.Text));
      failed = failed || note.Failure;
      console.Out << ShowJsonLine(path, note.Failure ? kJsonFailed : kJsonPassedOver, "{}",
                                  note.Failure ? note.Text : "")
                  << '\n';
      continue;
    }
    try {
      // The opened stream is a temporary that lives only until the scan returns.
      const TLeakReport report = ScanPictureForLeaks(*OpenFileToShow(path, console.In));
      console.Out << ShowJsonLine(path, "scanned", SegmentsJson(report), "") << '\n';
    } catch (const ECancelled&) {
      // A cancellation writes no JSON line for the file it interrupted.
      break;
    } catch (const std::exception& e) {
      failed = true;
      const std::string message = MessageNamingFile(path, e.what());
      err.WriteLine(ProgramLine(message));
      console.Out << ShowJsonLine(path, kJsonFailed, "{}", message) << '\n';
    }
  }
  return StatusUnlessCancelled(failed ? kExitFailure : kExitSuccess);
}

}  // namespace vorlanth
