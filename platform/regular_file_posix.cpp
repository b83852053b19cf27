#include <sys/stat.h>

#include "platform/regular_file.h"

namespace vorlanth {

std::optional<unsigned> RegularFilePermissions(const std::string& fileName) {
  struct stat info {};
  if (::stat(fileName.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return info.st_mode & 0777;
}

}  // namespace vorlanth
