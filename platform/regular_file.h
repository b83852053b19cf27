#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/file_stream.h"

namespace vorlanth {

// Whether fileName (UTF-8) names an existing regular file, a symbolic link
// followed: not a folder, nor a device or a pipe, whose reading could block
// or never end.
bool IsRegularFile(const std::string& fileName);

// The permission bits (0777) of the regular file that fileName names, a
// symbolic link followed; nothing when it names no regular file. Windows
// knows only whether a file is read-only: 0444 or 0666 there.
std::optional<unsigned> RegularFilePermissions(const std::string& fileName);

// Whether the system lets the running user (its effective ids) write
// fileName and replace it in its folder: the owner's bit alone does not tell.
bool MayReplaceFile(const std::string& fileName);

// Opens fileName, a symbolic link followed (the user named it), to read it:
// without waiting, so that a pipe or a device put there since it was looked
// at is found by its handle and passed over (nothing returned), never
// waited on. Nothing when the name is gone; EFOpenError naming the file
// when the system refuses to open it.
std::unique_ptr<TFileStream> OpenRegularFile(const std::string& fileName);

}  // namespace vorlanth
