#pragma once

#include <string_view>

namespace vorlanth {

// How a path marks where its folder part ends: the folder separator and, on
// Windows, the colon after a drive letter ("C:name").
struct TPathStyle {
  std::string_view FolderDelimiters;

  static const TPathStyle& Windows();
  static const TPathStyle& Posix();
  // The style of paths on this platform: POSIX.
  static const TPathStyle& System();
};

}  // namespace vorlanth
