/*
 * Starts the window program through the platform entry, handing it the file-cleaning job.
 */
#include "app/gui/run_window.h"
#include "app/job/process_file.h"
#include "platform/program_entry.h"

int main(int argc, char** argv) {
  return vorlanth::RunProgram(argc, argv, [](int count, char** arguments) {
    return vorlanth::RunWindow(count, arguments, vorlanth::ProcessFileWith);
  });
}
