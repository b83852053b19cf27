#pragma once

#include "app/job/file_job.h"

namespace vorlanth {

// The program vorlanth-gui: starts the application titled "Vorlanth" with
// the process's arguments, shows the main window over job and runs until it
// is closed. Returns the exit status. argc must outlive the call (Qt keeps
// a reference to it).
int RunWindow(int& argc, char** argv, const TFileJob& job);

}  // namespace vorlanth
