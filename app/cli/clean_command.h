#pragma once

#include "app/cli/command_line.h"
#include "app/cli/console.h"
#include "app/job/file_job.h"

namespace vorlanth {

// Cleans the files and folders of the command line with job and returns the
// exit status. The batch is planned first (PlanBatch); unlike the window,
// a name not found is a failure, and folders, pipes and devices are passed
// over with a note. A failing or refused file is reported with its name and
// the batch goes on. A cancellation request ends the batch after the file
// being written is finished or given up; the closing summary is told and
// the status says which request it was.
int RunCleanCommand(const TCommandLine& line, const TFileJob& job, const TConsole& console);

}  // namespace vorlanth
