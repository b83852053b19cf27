#include "app/cli/run_command_line.h"
#include "app/job/process_file.h"
#include "platform/program_entry.h"

int main(int argc, char** argv) {
  return vorlanth::RunProgram(argc, argv, [](int count, char** arguments) {
    return vorlanth::RunCommandLine(count, arguments, vorlanth::ProcessFile, vorlanth::StandardConsole());
  });
}
