#pragma once

#include "app/job/file_job.h"

namespace vorlanth {

// The program vorlanth-gui: starts the application titled "Vorlanth" with
// the process's arguments, shows the main window over job and runs until it
// is closed. The arguments that are not Qt's own options are files, cleaned
// as if they had been dropped once the window is shown. Returns the exit
// status. argc must outlive the call (Qt keeps a reference to it).
int RunWindow(int& argc, char** argv, const TFileJobWithOptions& job);

}  // namespace vorlanth
