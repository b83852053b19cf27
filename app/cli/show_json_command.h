#pragma once

#include "app/cli/command_line.h"
#include "app/cli/console.h"

namespace vorlanth {

// --show --json: one JSON object per name of the command line on standard
// output, one a line: {"input", "status" ("scanned", "failed" or "passed
// over"), "segments" (each segment that holds findings, in file order,
// with the list of its findings as {"class", "name", "value"}), "error"
// (null when none)}. What the leak scan finds in the whole file, the same
// scan that tells what a cleaned file keeps. Failures and notes go to
// standard error as in --show's listing; a cancellation request ends it
// between two files.
int RunShowJsonCommand(const TCommandLine& line, const TConsole& console);

}  // namespace vorlanth
