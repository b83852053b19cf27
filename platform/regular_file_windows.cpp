#include <windows.h>

#include "platform/regular_file.h"
#include "platform/win32_text.h"

namespace vorlanth {

std::optional<unsigned> RegularFilePermissions(const std::string& fileName) {
  const DWORD attributes = GetFileAttributesW(WideText(fileName).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
    return std::nullopt;
  }
  return (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444u : 0666u;
}

}  // namespace vorlanth
