#pragma once

#include <ostream>

#include "app/cli/command_line.h"
#include "app/cli/console.h"
#include "metadata/exif/exif_data.h"
#include "metadata/scan/leak_report.h"

namespace vorlanth {

// Writes what a file holds, so a user can see what cleaning removes and
// what it leaves: the leak scan's findings segment by segment
// (ListSegments), then every tag of the first Exif segment as the library
// reads it (ListExifTags); raw (--raw): IDs and values as the file holds
// them rather than names and values as a person reads them.
void DescribeMetadata(const TLeakReport& report, const TExifData& data, std::ostream& out, bool raw = false);

// Lists each file of the command line with DescribeMetadata, under its
// name (written as QuotedName writes it). A name not found or a file that
// cannot be read is reported with its name and the listing goes on; a
// folder, a pipe or a device is passed over with a note; a cancellation
// request ends it between two files.
int RunShowCommand(const TCommandLine& line, const TConsole& console);

}  // namespace vorlanth
