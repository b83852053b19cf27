#include "platform/path_parts.h"

namespace vorlanth {

// "/" never stands in a file name on Windows, which takes it for "\".
std::string_view SystemFolderDelimiters() { return "\\/:"; }

}  // namespace vorlanth
