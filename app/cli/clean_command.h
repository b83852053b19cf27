#pragma once

#include "app/cli/command_line.h"
#include "app/cli/console.h"
#include "app/job/file_job.h"

namespace vorlanth {

// Cleans the files and folders of the command line with job and returns the
// exit status. Unlike the window, a failing file is reported with its name
// and the batch goes on.
int RunCleanCommand(const TCommandLine& line, const TFileJob& job, const TConsole& console);

}  // namespace vorlanth
