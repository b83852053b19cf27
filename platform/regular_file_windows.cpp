#include <windows.h>

#include "platform/regular_file.h"
#include "platform/win32_text.h"

namespace vorlanth {

bool IsRegularFile(const std::string& fileName) {
  const DWORD attributes = GetFileAttributesW(WideText(fileName).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

}  // namespace vorlanth
