#include "app/gui/run_window.h"
#include "app/job/process_file.h"

int main(int argc, char** argv) { return vorlanth::RunWindow(argc, argv, vorlanth::ProcessFile); }
