#pragma once

#include <cstddef>

namespace vorlanth {

// What became of the files of a cleaning run, for its closing summary.
struct TBatchCounts {
  std::size_t Cleaned = 0;    // written without their Exif
  std::size_t Unchanged = 0;  // held no Exif: copied as they were, or left alone
  std::size_t Failed = 0;     // not found, refused, or could not be read, cleaned or written
  // Outputs, cleaned or unchanged, in which the leak scan still finds something.
  std::size_t StillCarrying = 0;
};

}  // namespace vorlanth
