#pragma once

#include "app/cli/console.h"
#include "app/job/file_job.h"

namespace vorlanth {

// The program vorlanth: reads the arguments (argv[0] is the program's own
// name), does what they ask with job cleaning each file, and returns the
// exit status.
int RunCommandLine(int argc, const char* const* argv, const TFileJobWithOptions& job, const TConsole& console);

}  // namespace vorlanth
