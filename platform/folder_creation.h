#pragma once

#include <string>

namespace vorlanth {

// Makes the folder fileName (UTF-8), whose parent must exist, with
// permissions less the process's umask (Windows has no such bits). A folder
// found there is taken as it is; anything else there raises EFCreateError
// naming it, a symbolic link too (it is never followed: it could lead
// outputs anywhere), as does a refusal of the system, with its reason.
void MakeFolder(const std::string& fileName, unsigned permissions);

}  // namespace vorlanth
