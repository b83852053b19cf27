#pragma once

#include <sys/types.h>

#include <string>
#include <utility>

namespace vorlanth {

// A new, empty file of a unique name beside another file, open for reading
// and writing, removed again when this object goes unless Keep was called
// (after it was renamed away).
class TTemporaryFile {
 public:
  // Creates ".NAME.vorlanth-XXXXXX" in the folder of besideFile, exclusively,
  // with permissions (less the umask). Raises EFCreateError naming besideFile.
  TTemporaryFile(const std::string& besideFile, mode_t permissions);
  ~TTemporaryFile();
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  const std::string& FileName() const { return FFileName; }
  // The open handle, for a stream that takes it over and closes it.
  int TakeHandle() { return std::exchange(FHandle, -1); }
  void Keep() { FKept = true; }

 private:
  std::string FFileName;
  int FHandle = -1;
  bool FKept = false;
};

}  // namespace vorlanth
