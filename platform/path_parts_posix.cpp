/*
 * Gives POSIX paths their single folder delimiter, the slash.
 */
#include "platform/path_parts.h"

namespace vorlanth {

std::string_view SystemFolderDelimiters() { return "/"; }

}  // namespace vorlanth
