#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vorlanth {

// What tells one file from another, and whether it changed since it was
// looked at: spellings and links differ, the device and the number of the
// file in it do not.
struct TFileState {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::int64_t Size = 0;
  // The last modification, in nanoseconds (100 ns steps on Windows).
  std::int64_t Modified = 0;
  // The permission bits (07777); 0444 or 0666 on Windows, by its read-only attribute.
  unsigned Permissions = 0;
  // The owner's user id; 0 on Windows, whose files have no owners here.
  std::uint32_t Owner = 0;

  bool SameFile(const TFileState& other) const { return Device == other.Device && Inode == other.Inode; }
  // The same file with the same content, as far as the system can tell without reading it.
  bool Unchanged(const TFileState& other) const {
    return SameFile(other) && Size == other.Size && Modified == other.Modified;
  }
};

// The state of what fileName (UTF-8) names, a symbolic link followed;
// nothing when the name names nothing the system will look at.
std::optional<TFileState> StateOfName(const std::string& fileName);

// The same of the name itself, a symbolic link at it not followed.
std::optional<TFileState> StateOfEntry(const std::string& fileName);

// The state of an open file; raises EFOpenError naming fileName.
TFileState StateOfHandle(int handle, const std::string& fileName);

}  // namespace vorlanth
