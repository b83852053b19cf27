#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vorlanth {

// What a save under a name will replace.
struct TSaveTarget {
  // The file whose content is replaced: the name itself, or the file that a
  // symbolic link (or a chain of them) at the name points to.
  std::string Path;
  // The present file, when there is one.
  struct TExisting {
    // The type and permission bits (POSIX), or the file's attributes
    // (Windows, whose files have no owners here: both 0).
    std::uint32_t Mode;
    std::uint32_t Owner;
    std::uint32_t Group;
    // Its names in the file system: the others keep the old content.
    std::uint64_t LinkCount;
  };
  std::optional<TExisting> Existing;
};

// Follows symbolic links from fileName to the file a save must replace.
// Raises EFCreateError, naming the file, when the name is taken by something
// other than a regular file, when a link points nowhere, or when the links
// do not end.
TSaveTarget ResolveSaveTarget(const std::string& fileName);

}  // namespace vorlanth
