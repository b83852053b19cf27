#pragma once

#include <optional>
#include <string>

namespace vorlanth {

// Whether fileName (UTF-8) names an existing regular file, a symbolic link
// followed: not a folder, nor a device or a pipe, whose reading could block
// or never end.
bool IsRegularFile(const std::string& fileName);

// The permission bits (0777) of the regular file that fileName names, a
// symbolic link followed; nothing when it names no regular file. Windows
// knows only whether a file is read-only: 0444 or 0666 there.
std::optional<unsigned> RegularFilePermissions(const std::string& fileName);

}  // namespace vorlanth
