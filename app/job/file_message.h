#pragma once

#include <string>

namespace vorlanth {

// A failure of the job on fileName as the user is told of it, naming the
// file: the job's own messages begin with its name; any other message gets
// the name put in front.
std::string MessageNamingFile(const std::string& fileName, const std::string& message);

}  // namespace vorlanth
