#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace vorlanth {

// What a name stands for, before anything of it is read.
enum class TSourceKind {
  skFile,         // a regular file, or a symbolic link to one
  skFolder,       // a folder, or a symbolic link to one
  skSpecial,      // a pipe, a device or a socket: reading it could block or never end
  skMissing,      // nothing of that name, or a symbolic link to nothing
  skUnreachable,  // the system would not look: a path too long, a folder on the way that may not be searched
};

struct TSourceLook {
  TSourceKind Kind = TSourceKind::skMissing;
  // The type and permissions of the file (of a link's target).
  std::filesystem::file_status Status{};
  // Why the system would not look (skUnreachable).
  std::error_code Error{};
};

// One look at name, the name itself not followed when it is a symbolic
// link; a link costs a second look, at its target.
TSourceLook LookAtSource(const std::string& name);

}  // namespace vorlanth
