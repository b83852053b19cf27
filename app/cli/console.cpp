#include "app/cli/console.h"

#include <unistd.h>

#include <iostream>

namespace vorlanth {

TConsole StandardConsole() { return TConsole{std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1}; }

}  // namespace vorlanth
