#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_state.h"

namespace vorlanth {

// What a save under a name will replace.
struct TSaveTarget {
  // The name whose file is replaced.
  std::string Path;
  // The present file, when there is one.
  struct TExisting {
    // The type and permission bits (POSIX), or the file's attributes (Windows).
    std::uint32_t Mode;
    // Its names in the file system: the others keep the old content.
    std::uint64_t LinkCount;
    // What it was when it was looked at, to find out whether it changed since.
    TFileState State;
  };
  std::optional<TExisting> Existing;
};

// Looks at what a save under fileName would replace. Raises EFCreateError,
// naming the file, when the name is taken by something other than a
// regular file of the running user: a folder, a pipe or a device, a file of
// another owner (whose bits and owner a replacement would not keep; looked
// at on POSIX systems) or a symbolic link, which is never followed (a link
// planted at an output's name would send the output wherever it points).
TSaveTarget ResolveSaveTarget(const std::string& fileName);

}  // namespace vorlanth
