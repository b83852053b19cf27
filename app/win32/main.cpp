/*
 * Starts the program: RunProgram hands over the arguments, and the window runs with
 * ProcessFileWith as the job for each file.
 */
#include <string>
#include <vector>

#include "app/job/process_file.h"
#include "app/win32/run_window.h"
#include "platform/program_entry.h"

int main(int argc, char** argv) {
  return vorlanth::RunProgram(argc, argv, [](int count, char** arguments) {
    return vorlanth::RunWindow(std::vector<std::string>(arguments, arguments + count), vorlanth::ProcessFileWith);
  });
}
