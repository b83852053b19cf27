#pragma once

#include "app/cli/command_line.h"
#include "app/cli/console.h"
#include "app/job/file_job.h"

namespace vorlanth {

// Cleans the files and folders of the command line with job, given the
// command line's options, and returns the exit status; every output is
// read with the leak scan, and TCleanReport tells what it still carries.
// The batch is planned first (PlanBatch); unlike the window, a name not
// found is a failure, and folders, pipes and devices are passed
// over with a note. A failing or refused file is reported with its name and
// the batch goes on. A cancellation request ends the batch after the file
// being written is finished or given up; the closing summary is told and
// the status says which request it was.
int RunCleanCommand(const TCommandLine& line, const TFileJobWithOptions& job, const TConsole& console);

}  // namespace vorlanth
