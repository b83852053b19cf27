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

namespace vorlanth {

// Windows asks for no permission beyond the read-only attribute here; a
// file another user keeps from us fails when it is opened to be replaced.
bool MayReplaceFile(const std::string& fileName) {
  const std::optional<unsigned> permissions = RegularFilePermissions(fileName);
  return permissions && (*permissions & 0222) != 0;
}

// Windows opens no pipe of the file system by a file's name, and a device
// is told by its attributes before: the file is opened as any other.
std::unique_ptr<TFileStream> OpenRegularFile(const std::string& fileName) {
  if (!RegularFilePermissions(fileName)) return nullptr;
  return std::make_unique<TFileStream>(fileName, TFileMode::fmOpenRead);
}

}  // namespace vorlanth
