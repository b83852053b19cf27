/*
 * Splits paths into folder, name and extension by scanning whole characters of a code page. A
 * delimiter byte that is the second byte of a two-byte character therefore never counts.
 */
#include "app/job/file_name_parts.h"

#include <string>

namespace vorlanth {

std::size_t LastDelimiter(std::string_view delimiters, std::string_view text, const TCodePage& codePage) {
  std::size_t last = std::string_view::npos;
  // Stepping by CharLength skips every trail byte, and a later match replaces an earlier one.
  for (std::size_t i = 0; i < text.size(); i += codePage.CharLength(text, i)) {
    if (delimiters.find(text[i]) != std::string_view::npos) last = i;
  }
  return last;
}

std::size_t ExtensionStart(std::string_view path, const TPathStyle& style, const TCodePage& codePage) {
  const std::string delimiters = std::string(".") + std::string(style.FolderDelimiters);
  const std::size_t last = LastDelimiter(delimiters, path, codePage);
  // A folder delimiter after the last dot means the dot is part of a folder name. For example,
  // with "/" a delimiter, "a.b/c" has no extension and gives path.size().
  return last != std::string_view::npos && path[last] == '.' ? last : path.size();
}

std::string_view ExtractFilePath(std::string_view path, const TPathStyle& style, const TCodePage& codePage) {
  const std::size_t last = LastDelimiter(style.FolderDelimiters, path, codePage);
  // Adding 1 keeps the delimiter, so with "/" "dir/a.jpg" gives "dir/".
  return last == std::string_view::npos ? std::string_view{} : path.substr(0, last + 1);
}

std::string_view ExtractFileName(std::string_view path, const TPathStyle& style, const TCodePage& codePage) {
  // With no delimiter the folder part is empty, so the whole path is the name.
  return path.substr(ExtractFilePath(path, style, codePage).size());
}

}  // namespace vorlanth
