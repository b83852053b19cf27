#pragma once

#include <ostream>

#include "app/cli/command_line.h"
#include "app/cli/console.h"
#include "metadata/exif/exif_data.h"

namespace vorlanth {

// Writes what a container holds, so a user can see what cleaning removes:
// every section's tags (ID, type, count, value text), the thumbnail and the
// XMP properties.
void DescribeMetadata(TExifData& data, std::ostream& out);

// Lists each file of the command line with DescribeMetadata, under its
// name (written as QuotedName writes it). A name not found or a file that
// cannot be read is reported with its name and the listing goes on; a
// folder, a pipe or a device is passed over with a note; a cancellation
// request ends it between two files.
int RunShowCommand(const TCommandLine& line, const TConsole& console);

}  // namespace vorlanth
