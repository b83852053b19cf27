#pragma once

#include <string>

namespace vorlanth {

// Whether fileName (UTF-8) names an existing regular file, a symbolic link
// followed: not a folder, nor a device or a pipe, whose reading could block
// or never end.
bool IsRegularFile(const std::string& fileName);

}  // namespace vorlanth
