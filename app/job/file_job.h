#pragma once

#include <functional>
#include <string>
#include <vector>

#include "metadata/cleaning/head_cleaning.h"
#include "metadata/scan/leak_report.h"

namespace vorlanth {

enum class TFileOutcome {
  foPassedOver,  // the name was no existing regular file: nothing was read or written
  foCleaned,     // the output holds the source without its Exif
  foUnchanged,   // the source held no Exif: the output is a copy of it, or the source itself
};

// What the cleaning of one file gave.
struct TFileResult {
  TFileOutcome Outcome = TFileOutcome::foPassedOver;
  // The name the output was written under; empty when passed over.
  std::string OutputFileName{};
  // What the user should know of this file (what was salvaged, what stayed
  // as it was), each a full line that names the file.
  std::vector<std::string> Notes{};
  // What the output lacks of the source, as TRemovedPart::Text() names it.
  std::vector<std::string> Removed{};
  // What the leak scan finds in the output (TJobOptions::ScanOutput).
  TLeakReport Left{};

  // The name was an existing file and its output has been written.
  bool Processed() const { return Outcome != TFileOutcome::foPassedOver; }
};

// Cleans one file: passes over a name that is not an existing file, writes
// the cleaned picture under its output name (the source itself when
// overwrite is asked for) and raises an exception whose message names the
// file when it cannot be read, cleaned or written, or ECancelled when a
// cancellation stopped it. Both front ends run their batches over it, so
// they can be exercised with jobs of their own; it must be safe to call from
// several threads at once for different files.
using TFileJob = std::function<TFileResult(const std::string& fileName, bool overwrite)>;

// What a front end asks of a file. By default a turned photo keeps its
// orientation (alone, in an Exif block of its own): without it the photo
// would be shown sideways.
struct TJobOptions {
  TCleaningRules Rules{.RemoveEverything = false, .KeepOrientation = true};
  // The output gets the source's access and modification times.
  bool PreserveTimes = false;
  // Nothing is written: the result tells what the cleaning would give, its
  // OutputFileName the name the output would take.
  bool DryRun = false;
  // The output's name (-o/--output-dir); empty: beside the source, as
  // OutputFileName names it.
  std::string OutputName{};
  // The output is read with the leak scan and Left tells what it holds.
  // Under RemoveEverything it is always read, and a finding fails the file.
  bool ScanOutput = false;
  // Told the output's name from the job's thread the moment the output has
  // it, before anything else is done: a run stopped even by force has then
  // told every file it wrote or replaced.
  std::function<void(const std::string& outputName)> OutputNamed{};

  // Who is told of the names is not an option of the cleaning.
  bool operator==(const TJobOptions& other) const {
    return Rules == other.Rules && PreserveTimes == other.PreserveTimes && DryRun == other.DryRun &&
           OutputName == other.OutputName && ScanOutput == other.ScanOutput;
  }
};

// A TFileJob that also takes the command line's options.
using TFileJobWithOptions =
    std::function<TFileResult(const std::string& fileName, bool overwrite, const TJobOptions& options)>;

}  // namespace vorlanth
