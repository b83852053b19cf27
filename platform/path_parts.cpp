#include "platform/path_parts.h"

namespace vorlanth {

std::size_t FileNameStart(std::string_view path) {
  const std::size_t delimiter = path.find_last_of(SystemFolderDelimiters());
  return delimiter == std::string_view::npos ? 0 : delimiter + 1;
}

std::string FolderOfFile(std::string_view path) {
  const std::size_t nameStart = FileNameStart(path);
  if (nameStart == 0) return ".";
  const std::string_view withDelimiter = path.substr(0, nameStart);
  // Without its delimiter a root would be no folder, and "C:" the drive's
  // current folder rather than its root.
  const bool isRoot = nameStart == 1 || (nameStart == 3 && path[1] == ':');
  if (isRoot || withDelimiter.back() == ':') return std::string(withDelimiter);
  return std::string(withDelimiter.substr(0, nameStart - 1));
}

}  // namespace vorlanth
