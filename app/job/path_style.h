#pragma once

#include <string_view>

namespace vorlanth {

// How a path marks where its folder part ends: the folder separators and,
// on Windows, the colon after a drive letter ("C:name").
struct TPathStyle {
  std::string_view FolderDelimiters;
  // The separator put between a folder and a name.
  char Separator;

  // "\" and ":", and "/", which Windows takes for "\" too: it never stands
  // in a file name there, nor as the second byte of a Shift-JIS character.
  static const TPathStyle& Windows();
  static const TPathStyle& Posix();
  // The style of paths on the system built for.
  static const TPathStyle& System();
};

}  // namespace vorlanth
