#pragma once

#include <string>
#include <vector>

#include "app/job/file_job.h"
#include "platform/exceptions.h"

namespace vorlanth {

// What the program was asked to do; each mode reads only its own options.
enum class TCommandMode { cmClean, cmShow, cmHelp, cmVersion };

// How much a cleaning run tells on standard error: -q only failures, -v
// also each file's removed and kept parts. Standard output is the same in
// each.
enum class TVerbosity { vbQuiet, vbNormal, vbVerbose };

struct TCommandLine {
  TCommandMode Mode = TCommandMode::cmClean;
  bool Overwrite = false;
  bool Recursive = false;
  // --stdout: the one file's cleaned bytes go to standard output, as for
  // the name "-", which reads standard input.
  bool ToStdout = false;
  // -o/--output-dir: the folder the outputs go to, under their sources'
  // own names; empty: beside their sources.
  std::string OutputFolder{};
  // How many files are cleaned at a time; 0 leaves it to the processor count.
  unsigned Jobs = 0;
  // What cleaning each file does: --all, --drop-orientation,
  // -p/--preserve-times, -n/--dry-run.
  TJobOptions Options{};
  // --json: one JSON object per file on standard output.
  bool Json = false;
  // --raw: --show lists IDs and values as the file holds them.
  bool Raw = false;
  // -q/--quiet, -v/--verbose; the last one given counts.
  TVerbosity Verbosity = TVerbosity::vbNormal;
  // The files and folders, in the order given.
  std::vector<std::string> Paths{};

  // The cleaned photo goes to standard output: "-" or --stdout.
  bool Streams() const { return ToStdout || (Paths.size() == 1 && Paths.front() == kStandardInputArgument); }
  static constexpr const char* kStandardInputArgument = "-";
};

// Arguments the program cannot make sense of.
class EUsageError : public Exception {
 public:
  using Exception::Exception;
};

inline constexpr unsigned kMaxJobs = 1024;

// Reads the arguments that follow the program name: --show (list instead of
// clean; the paths are files), -q/--quiet, -v/--verbose, --overwrite, -r/--recursive,
// -j N/-jN/--jobs N/--jobs=N, --all, --drop-orientation (--keep-orientation,
// the default, is still taken),
// -p/--preserve-times, -n/--dry-run, --json, --raw, --stdout, -o DIR/--output-dir DIR
// and the paths, in any order; "--" makes every later argument a path. The
// path "-" is standard input: a cleaning takes it alone, and it and
// --stdout (one file) refuse the options that name or look for files
// (--overwrite, -r, -o, -n, -p, --json). -h/--help and --version end the reading: what
// follows them is not looked at. Raises EUsageError for an unknown option,
// a missing or unwanted value, a bad count of jobs, or no path to work on.
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace vorlanth
