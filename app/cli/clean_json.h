#pragma once

#include <string>

#include "app/job/file_job.h"

namespace vorlanth {

// The status of a file in the JSON of a cleaning run.
inline constexpr const char* kJsonCleaned = "cleaned";
inline constexpr const char* kJsonUnchanged = "unchanged";
inline constexpr const char* kJsonFailed = "failed";
inline constexpr const char* kJsonPassedOver = "passed over";

struct TCleanJsonFile {
  const std::string& Input;
  const char* Status;
  bool DryRun;
  // What the job gave; empty for a file that failed or was passed over.
  const TFileResult& Result;
  // The failure's message, naming the file; empty when none.
  const std::string& Error;
};

// One file of a cleaning run (or of a dry run) as one line of JSON:
// {"input", "output" (null when none), "status", "dry_run", "removed" (what
// the output lacks), "left" (each class the leak scan still finds, with the
// segments that hold it), "notes", "error" (null when none)}.
std::string CleanJsonLine(const TCleanJsonFile& file);

}  // namespace vorlanth
