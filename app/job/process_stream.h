#pragma once

#include <ostream>
#include <string>

#include "app/job/file_job.h"
#include "platform/stream.h"

namespace vorlanth {

// The cleaning job of a stream filter: cleans the JPEG that source gives,
// read once from its start to its end (standard input, which may be a pipe
// that cannot seek), by options as ProcessFileWith cleans a file, and
// writes the cleaned file to out. inputName names the source in messages,
// outputName is the result's OutputFileName.
//
// Nothing reaches out before the input is known to be acceptable. By the
// default rules that is known from the head alone: the head (at most
// MaxJPEGHeadSize, as for a file) is read into memory, cleaned, and the
// output's head is walked and checked (CheckCleanedHead) before its first
// byte is written; the rest passes through in blocks, and what it holds
// can no longer fail the file, only be told. Under RemoveEverything the
// picture's end, the segments between its scans and the leak scan that
// fails the file on any finding all need the rest: the whole input is read
// first, and the output leaves only once it passed.
// Everything read is kept in a spool file (TSpooledInput), not in memory;
// the leak scan of the output (ScanWhatIsLeft) reads the bytes that passed
// from there, never the source a second time.
// EJPEGStructureError naming inputName for an input that cannot be
// cleaned, EWriteError naming outputName when out fails, ECancelled when a
// cancellation stops it between two blocks (out may then hold a part).
TFileResult ProcessStream(TStream& source, const std::string& inputName, const std::string& outputName,
                          std::ostream& out, const TJobOptions& options);

}  // namespace vorlanth
