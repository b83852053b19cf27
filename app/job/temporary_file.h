#pragma once

#include <sys/types.h>

#include <string>

namespace vorlanth {

// A new, empty file of a unique name beside another file, removed again when
// this object goes unless Keep was called (after it was renamed away).
class TTemporaryFile {
 public:
  // Creates ".NAME.vorlanth-XXXXXX" in the folder of besideFile, exclusively,
  // with permissions (less the umask). Raises EFCreateError naming besideFile.
  TTemporaryFile(const std::string& besideFile, mode_t permissions);
  ~TTemporaryFile();
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  const std::string& FileName() const { return FFileName; }
  void Keep() { FKept = true; }

 private:
  std::string FFileName;
  bool FKept = false;
};

}  // namespace vorlanth
