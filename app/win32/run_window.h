#pragma once

#include <string>
#include <vector>

#include "app/job/file_job.h"

namespace vorlanth {

// The program vorlanth-gui on Windows: shows the main window over job and
// runs until it is closed. arguments are the program's, in UTF-8, its own
// name first; the others are files, cleaned as if they had been dropped
// once the window is shown. Returns the exit status.
int RunWindow(const std::vector<std::string>& arguments, const TFileJobWithOptions& job);

}  // namespace vorlanth
