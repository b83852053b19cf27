#pragma once

#include <functional>
#include <string>

#include "platform/stream.h"

namespace vorlanth {

using TStreamWriter = std::function<void(TStream& output)>;

// Saves what write puts into a stream as the file fileName, so that the file
// either keeps its earlier content or has the whole new one: write fills a
// new temporary file in the same folder, which is renamed over the file;
// when it replaces an existing file, it and the folder are first flushed to
// the disk. On any failure, an exception from write included,
// the temporary file is removed and the error passes on; a failure of the
// save itself raises EFCreateError or EWriteError naming the file.
//
// A replaced file keeps its permission bits (and its owners, where the
// system allows); a new file gets 0666 less the umask. When fileName is a
// symbolic link, the file it points to is replaced and the link stays; a
// link that points to nothing is refused (see ResolveSaveTarget).
void SaveFileSafely(const std::string& fileName, const TStreamWriter& write);

}  // namespace vorlanth
