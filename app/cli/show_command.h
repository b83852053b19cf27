#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "app/cli/command_line.h"
#include "app/cli/console.h"
#include "platform/file_stream.h"

namespace vorlanth {

// Opens a file that --show (with or without --json) looked at and found a
// regular file, as cleaning does, without waiting; EFOpenError naming it
// when it is a pipe, a device or gone by then. The path "-" is standard
// input (in), read to its end into a spool file (SpoolWhole), since the
// listing seeks.
std::unique_ptr<TFileStream> OpenFileToShow(const std::string& path, std::istream* in);

// Whether --show looks at path before opening it: "-" is no name to look at.
bool NeedsLook(const std::string& path);

// Lists what each file of the command line holds, so a user can see what
// cleaning removes and what it leaves, under its name (written as
// QuotedName writes it): the leak scan's findings segment by segment
// (ListSegments), then every tag of the first Exif segment of its head as
// cleaning reads that block (ListExifTags), a damaged block told in plain
// words. A name not found or a file that
// cannot be read is reported with its name and the listing goes on; a
// folder, a pipe or a device is passed over with a note; a cancellation
// request ends it between two files or within a large one. Memory does
// not grow with the file, and a file fails exactly as under --json.
int RunShowCommand(const TCommandLine& line, const TConsole& console);

}  // namespace vorlanth
