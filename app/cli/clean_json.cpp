/*
 * Turns one file's outcome into a single JSON line, with fixed member names. The leak scan's
 * result becomes an object that maps each class name to the segments holding it.
 */
#include "app/cli/clean_json.h"

#include "app/cli/json_text.h"

namespace vorlanth {

namespace {

std::string LeftJson(const TLeakReport& report) {
  TJsonMembers classes;
  for (const TLeakClass leakClass : report.Classes()) {
    classes.emplace_back(std::string(LeakClassName(leakClass)), JsonStringArray(report.SegmentsWith(leakClass)));
  }
  return JsonObject(classes);
}

// An empty output name or error becomes JSON null rather than "".
std::string StringOrNull(const std::string& text) { return text.empty() ? kJsonNull : JsonString(text); }

}  // namespace

std::string CleanJsonLine(const TCleanJsonFile& file) {
  const TFileResult& result = file.Result;
  return JsonObject({
      {"input", JsonString(file.Input)},
      {"output", StringOrNull(result.OutputFileName)},
      {"status", JsonString(file.Status)},
      {"dry_run", JsonBool(file.DryRun)},
      {"removed", JsonStringArray(result.Removed)},
      {"left", LeftJson(result.Left)},
      {"notes", JsonStringArray(result.Notes)},
      {"error", StringOrNull(file.Error)},
  });
}

}  // namespace vorlanth
