#pragma once

#include <cstdint>

#include "platform/file_stream.h"

namespace vorlanth {

// A moment as a file system keeps it: seconds since 1970 and the
// nanoseconds within that second (0 where the file system keeps none).
struct TFileTime {
  std::int64_t Seconds = 0;
  std::int32_t Nanoseconds = 0;

  bool operator==(const TFileTime&) const = default;
};

// When a file was last read and last changed.
struct TFileTimes {
  TFileTime Accessed;
  TFileTime Modified;

  bool operator==(const TFileTimes&) const = default;
};

// The times of the open file; EFOpenError naming it when the system will
// not tell them.
TFileTimes ReadFileTimes(TFileStream& file);

// Gives the open file these times, at the finest the file system keeps;
// EWriteError naming it when the system refuses.
void SetFileTimes(TFileStream& file, const TFileTimes& times);

}  // namespace vorlanth
