#pragma once

#include <mutex>
#include <string>
#include <unordered_set>

#include "app/cli/batch_counts.h"
#include "app/cli/command_line.h"
#include "app/cli/console.h"
#include "app/cli/progress_line.h"
#include "app/job/file_job.h"

namespace vorlanth {

// How a cleaning run tells of each file, and counts them. In words: the
// path of each written file on standard output, one a line, the moment
// it has its name (Named, in the order the files are done, from any
// thread), any other (a file left alone as its own output) with its
// outcome, in the order of the names; notes,
// failures and a "keeps:" line for each output that still carries what the
// leak scan finds on standard error; a dry run writes each file's line on
// standard output instead of a path. Under --json, standard output holds
// one JSON object per file instead, and standard error its words still.
// -q leaves only the failures on standard error; -v adds a line for each
// file with its removed and kept parts.
class TCleanReport {
 public:
  TCleanReport(const TCommandLine& line, const TConsole& console, TProgressLine& progress)
      : FJson(line.Json),
        FDryRun(line.Options.DryRun),
        FVerbosity(line.Verbosity),
        FConsole(console),
        FProgress(progress) {}

  // An output has just taken its name: told at once, from the job's thread.
  void Named(const std::string& outputName);
  // The job went through: result.Processed().
  void Processed(const std::string& file, const TFileResult& result);
  // message names the file.
  void Failed(const std::string& file, const std::string& message);
  // A folder, a pipe or a device; note names it.
  void PassedOver(const std::string& file, const std::string& note);
  // A line on standard error that is no failure (a note, the closing count):
  // left out under -q.
  void Note(const std::string& line);

  const TBatchCounts& Counts() const { return FCounts; }
  // Held by whoever writes to the console while jobs run: Named comes
  // from the jobs' threads.
  std::mutex& Lock() { return FLock; }

 private:
  void WriteJson(const std::string& file, const char* status, const TFileResult& result, const std::string& error);

  bool FJson;
  bool FDryRun;
  TVerbosity FVerbosity;
  const TConsole& FConsole;
  TProgressLine& FProgress;
  TBatchCounts FCounts;
  std::mutex FLock;
  // The outputs told by Named whose outcome has not come yet.
  std::unordered_set<std::string> FNamed;
};

}  // namespace vorlanth
