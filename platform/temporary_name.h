#pragma once

#include <functional>
#include <string>

namespace vorlanth {

// Finds a name for a file that is written beside besideFile and renamed to
// it when complete: ".NAME.vorlanth-XXXXXX" in the same folder, with a new
// random XXXXXX for each try. take tries to make the file under a name and
// returns false when that name exists already (raising for any other
// failure). Returns the name taken; raises EFCreateError naming besideFile
// when no free name turned up.
std::string TakeTemporaryName(const std::string& besideFile, const std::function<bool(const std::string&)>& take);

}  // namespace vorlanth
