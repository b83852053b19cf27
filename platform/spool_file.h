#pragma once

#include <memory>

#include "platform/file_stream.h"

namespace vorlanth {

// A file for bytes that can be read only once (standard input) and must be
// read again, which memory is not to hold: in the system's temporary
// folder ($TMPDIR, else /tmp; on Windows the user's), readable by its user
// alone, without a name where the system allows it, and gone when its
// stream closes or the program ends. EFCreateError naming the folder and the
// system's reason when none can be made.
std::unique_ptr<TFileStream> OpenSpoolFile();

}  // namespace vorlanth
