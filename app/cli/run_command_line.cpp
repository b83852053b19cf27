/*
 * Entry point of the command line. It parses the arguments and writes a usage error, help or
 * version itself. The show and clean modes are handed to their commands.
 */
#include "app/cli/run_command_line.h"

#include <string>
#include <vector>

#include "app/cli/clean_command.h"
#include "app/cli/cli_texts.h"
#include "app/cli/command_line.h"
#include "app/cli/quoted_name.h"
#include "app/cli/show_command.h"
#include "app/cli/show_json_command.h"
#include "app/cli/stream_command.h"

namespace vorlanth {

int RunCommandLine(int argc, const char* const* argv, const TFileJobWithOptions& job, const TConsole& console) {
  // argv[0] is skipped when present, and an argc of 0 gives no arguments.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  TCommandLine line;
  try {
    line = ParseCommandLine(arguments);
  } catch (const EUsageError& e) {
    // The parser's message may hold an argument, so control characters in it are escaped.
    console.Err << EscapedControls(ProgramLine(e.what())) << '\n' << kUsageHint << '\n';
    return kExitUsage;
  }
  switch (line.Mode) {
    case TCommandMode::cmHelp:
      console.Out << kHelpText;
      return kExitSuccess;
    case TCommandMode::cmVersion:
      console.Out << VersionText();
      return kExitSuccess;
    case TCommandMode::cmShow:
      return line.Json ? RunShowJsonCommand(line, console) : RunShowCommand(line, console);
    case TCommandMode::cmClean:
      break;
  }
  // Clean mode goes to the stream command when the line asks for streams, else to file cleaning
  // with job.
  return line.Streams() ? RunStreamCommand(line, console) : RunCleanCommand(line, job, console);
}

}  // namespace vorlanth
