#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vorlanth {

// The project's names are UTF-8 on every system, while std::filesystem
// reads a char string in the system's narrow encoding: on Windows the ANSI
// code page, which cannot spell every name. These cross that border.
inline std::filesystem::path Utf8Path(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8String(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

}  // namespace vorlanth
