#pragma once

#include <string>

#include "app/job/file_job.h"

namespace vorlanth {

// The cleaning job of both front ends (a TFileJob). It reads only the
// source's head (the metadata before the picture data), plans the cleaned
// head, writes it and has the system copy the picture data behind it, then
// checks what it wrote before the output takes its name: a failure or a
// cancellation leaves the source and any earlier output as they were, and
// memory does not grow with the file. A source without Exif is copied
// whole, or left alone when it is its own output. The source is opened
// once, a link the user named followed, and judged by its handle (a pipe
// or a device found there is passed over, never waited on); the output's
// name is never followed, and an output of another owner is not replaced.
// Every output, new or replacing a file, gets the source's permission
// bits less the umask. With overwrite the file replaced must still be the
// file read, as it was read; else "NAME: changed while it was cleaned;
// left as it is".
TFileResult ProcessFile(const std::string& fileName, bool overwrite);

// The same by the command line's options (a TFileJobWithOptions): the
// output's name when it is given, the rules of the cleaning, and, under RemoveEverything, the leak scan of the output
// before it takes its name, any finding failing the file. With
// PreserveTimes the output gets the source's access and modification times
// before it takes its name; a source left alone as its own output gets
// them back after it was read (a note when the system refuses). A dry run writes nothing.
TFileResult ProcessFileWith(const std::string& fileName, bool overwrite, const TJobOptions& options);

}  // namespace vorlanth
