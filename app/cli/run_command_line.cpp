#include "app/cli/run_command_line.h"

#include <string>
#include <vector>

#include "app/cli/clean_command.h"
#include "app/cli/command_line.h"
#include "app/cli/show_command.h"

namespace vorlanth {

namespace {

constexpr const char* kHelpText =
    "Usage: vorlanth [--overwrite] [-r|--recursive] [-j N|--jobs N] FILE|FOLDER...\n"
    "       vorlanth --show FILE...\n"
    "Removes the Exif block and its thumbnail from JPEG files without touching the picture.\n"
    "Each FILE is written as NAME_Ex.ext beside it (the extension in lower case); a file whose\n"
    "name already ends in _Ex is rewritten in place.\n"
    "\n"
    "  --overwrite       write each cleaned file over its source\n"
    "  -r, --recursive   clean the .jpg and .jpeg files in each FOLDER and below it;\n"
    "                    without it, folders are passed over\n"
    "  -j, --jobs N      clean N files at a time (default: one per processor)\n"
    "      --show        list the Exif tags and XMP properties of each FILE instead\n"
    "      --help        show this help and stop\n"
    "      --version     show the version and stop\n"
    "\n"
    "The path of each written file goes to standard output, one a line, in the order of\n"
    "the arguments. Progress, failures and the closing count go to standard error.\n"
    "Exit status: 0 when every file was cleaned or passed over, 1 when any failed,\n"
    "2 for bad usage; 130 or 143 when Ctrl-C (SIGINT) or SIGTERM stopped the batch\n"
    "once the file being written is finished or given up; nothing is left half written.\n";

}  // namespace

int RunCommandLine(int argc, const char* const* argv, const TFileJob& job, const TConsole& console) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  TCommandLine line;
  try {
    line = ParseCommandLine(arguments);
  } catch (const EUsageError& e) {
    console.Err << "vorlanth: " << e.what() << "\nTry 'vorlanth --help' for more information.\n";
    return kExitUsage;
  }
  switch (line.Mode) {
    case TCommandMode::cmHelp:
      console.Out << kHelpText;
      return kExitSuccess;
    case TCommandMode::cmVersion:
      console.Out << "vorlanth " VORLANTH_VERSION "\n";
      return kExitSuccess;
    case TCommandMode::cmShow:
      return RunShowCommand(line, console);
    case TCommandMode::cmClean:
      break;
  }
  return RunCleanCommand(line, job, console);
}

}  // namespace vorlanth
