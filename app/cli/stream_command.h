#pragma once

#include "app/cli/command_line.h"
#include "app/cli/console.h"

namespace vorlanth {

// The stream filter (line.Streams()): cleans the photo of standard input
// ("-") or of the one file named with --stdout by the command line's rules
// (ProcessStream) and writes it to standard output, which then holds the
// photo alone. The notes, the "keeps:" line, -v's parts, the closing count
// and any failure go to standard error, as for a file. A refused input
// writes nothing to standard output and exits 1; a name that gives no
// regular file fails too, since there is nothing to pass on; a
// cancellation exits 130 or 143, standard output then holding a part.
int RunStreamCommand(const TCommandLine& line, const TConsole& console);

}  // namespace vorlanth
