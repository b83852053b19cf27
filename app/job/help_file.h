#pragma once

#include <string>
#include <string_view>

namespace vorlanth {

// The help that ships with the program, which the window's support button
// opens: the README in the package's documentation folder, or on Windows
// the README beside the program, whose folder is programFolder.
std::string HelpFileName(std::string_view programFolder);

}  // namespace vorlanth
