/*
 * A file counts as regular exactly when its permission bits can be read.
 */
#include "platform/regular_file.h"

namespace vorlanth {

bool IsRegularFile(const std::string& fileName) { return RegularFilePermissions(fileName).has_value(); }

}  // namespace vorlanth
