#pragma once

#include <string>

#include "app/cli/progress_line.h"
#include "app/job/source_look.h"

namespace vorlanth {

// Tells what becomes of a name that gives no file to work on (look.Kind is
// not skFile): a note for a folder, a pipe, a device or a socket, which
// are passed over; a failure for a name not found or not reachable.
// recursiveHelps: a folder's note says that --recursive cleans it. Returns
// true for a failure.
bool TellNoFile(const std::string& name, const TSourceLook& look, bool recursiveHelps, TProgressLine& err);

// The line TellNoFile writes, and whether it is a failure.
struct TNoFileNote {
  std::string Text;
  bool Failure = false;
};
TNoFileNote NoFileNote(const std::string& name, const TSourceLook& look, bool recursiveHelps);

}  // namespace vorlanth
