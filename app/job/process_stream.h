#pragma once

#include <ostream>
#include <string>

#include "app/job/file_job.h"
#include "platform/stream.h"

namespace vorlanth {

// The cleaning job of a stream filter: cleans the picture that source
// gives, of any format ReadPictureLayout knows, read once from its start to
// its end (standard input, which may be a pipe that cannot seek), by
// options as ProcessFileWith cleans a file, and writes the cleaned file to
// out: the same bytes, the same notes and the same check.
//
// Nothing reaches out before the input is known to be acceptable: the
// whole input is read first, since every format measures its structure
// against the file's size and JPEG's rules look for metadata between the
// picture's scans; the cleaned file is then written and checked as a named
// file is (WriteCleanedFile, the format's own check) before its first byte
// is passed on, and under RemoveEverything the leak scan, which fails the
// file on any finding, runs before the output leaves too.
// The input and the cleaned file are kept in spool files (TSpooledInput,
// OpenSpoolFile), not in memory; the leak scan of the output
// (ScanWhatIsLeft) reads the bytes that passed from there, never the
// source a second time.
// EPictureStructureError naming inputName for an input that cannot be
// cleaned, EWriteError naming outputName when out fails, ECancelled when a
// cancellation stops it between two blocks (out may then hold a part).
TFileResult ProcessStream(TStream& source, const std::string& inputName, const std::string& outputName,
                          std::ostream& out, const TJobOptions& options);

}  // namespace vorlanth
