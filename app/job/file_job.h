#pragma once

#include <functional>
#include <string>

namespace vorlanth {

// What the cleaning of one file gave.
struct TFileResult {
  // The name was an existing file and its Exif was cleared; it has then
  // also been written.
  bool Processed = false;
  // The name the cleaned file was written under; empty when not processed.
  std::string OutputFileName;
};

// Cleans one file: passes over a name that is not an existing file, writes
// the cleaned picture under its output name (the source itself when
// overwrite is asked for) and raises an exception when the file cannot be
// read, cleaned or written. Both front ends run their batches over it, so
// they can be exercised with jobs of their own; it must be safe to call from
// several threads at once for different files.
using TFileJob = std::function<TFileResult(const std::string& fileName, bool overwrite)>;

}  // namespace vorlanth
