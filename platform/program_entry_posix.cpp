/*
 * On POSIX systems the arguments and standard streams reach the body unchanged.
 */
#include "platform/program_entry.h"

namespace vorlanth {

int RunProgram(int argc, char** argv, const TProgramBody& body) { return body(argc, argv); }

}  // namespace vorlanth
