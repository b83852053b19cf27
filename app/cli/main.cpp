#include "app/cli/run_command_line.h"
#include "app/job/process_file.h"
#include "platform/cancellation.h"
#include "platform/program_entry.h"

int main(int argc, char** argv) {
  // Ctrl-C and kill stop the batch between two steps of a file, so nothing
  // half written is left behind and the closing count is still told.
  vorlanth::CatchCancelRequests();
  return vorlanth::RunProgram(argc, argv, [](int count, char** arguments) {
    return vorlanth::RunCommandLine(count, arguments, vorlanth::ProcessFileWith, vorlanth::StandardConsole());
  });
}
