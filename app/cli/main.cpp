#include "app/cli/run_command_line.h"
#include "app/job/process_file.h"

int main(int argc, char** argv) {
  return vorlanth::RunCommandLine(argc, argv, vorlanth::ProcessFile, vorlanth::StandardConsole());
}
