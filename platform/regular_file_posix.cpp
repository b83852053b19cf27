#include <sys/stat.h>

#include "platform/regular_file.h"

namespace vorlanth {

bool IsRegularFile(const std::string& fileName) {
  struct stat info {};
  return ::stat(fileName.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace vorlanth
