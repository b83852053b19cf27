#pragma once

#include <string>
#include <vector>

#include "app/win32/win32_handles.h"

namespace vorlanth {

// The names of the files of a drop, in the order the shell gives them, in
// UTF-8. They are read in UTF-16, so that names which the ANSI code page
// cannot spell reach the job whole.
std::vector<std::string> DroppedFileNames(HDROP drop);

}  // namespace vorlanth
