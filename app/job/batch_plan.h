#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/job/source_look.h"

namespace vorlanth {

// What a batch does with one of its names.
enum class TPlanStep {
  psClean,     // a file to clean
  psMissing,   // nothing of that name (or a link to nothing)
  psFolder,    // a folder
  psSpecial,   // a pipe, a device or a socket
  psRepeated,  // the same file with the same output as an earlier name: cleaned once, there
  psRefused,   // not to be cleaned: Refusal says why
  // NAME_Ex.ext beside its NAME.ext in the batch: the output of an earlier
  // run, which is no source; Earlier's new output replaces it.
  psEarlierOutput,
};

// Why a batch refuses a name, for a front end that tells it in its own words.
enum class TRefusalKind { rkNone, rkUnreachable, rkReadOnly, rkOutputInBatch, rkSharedOutput };

struct TPlannedName {
  TPlanStep Step = TPlanStep::psClean;
  // The one look the plan took at the name.
  TSourceLook Source{};
  // psRepeated: the index of the earlier name; psEarlierOutput: the index of
  // the name whose output it is.
  std::size_t Earlier = 0;
  // psClean without overwrite: the name ends in _Ex, so the file is its own
  // output and is cleaned in place.
  bool InPlaceByName = false;
  // psRefused: the message, beginning with the name, and its kind.
  std::string Refusal{};
  TRefusalKind RefusalKind = TRefusalKind::rkNone;
};

// Decides, before any file of a batch is begun, what becomes of each name,
// so that no output replaces another file of the batch: a file whose output
// is a source of the batch, or the output of an earlier name, is refused
// (the first to claim an output keeps it); so is a read-only file that
// would be written over itself (by its owner's bit or by the system's
// verdict for this user), and a name the system will not look at (a path
// too long). Files are compared by identity (device and number) where they
// exist, so that links, "." and ".." and other spellings meet, and an
// output name is judged by what it shows now, a link at it followed; an
// output yet to be made by its folder's identity and its name. A file named
// NAME_Ex.ext (its own output) whose NAME.ext is also in the batch is that
// file's earlier output, not a source: it is replaced, so that a batch run
// again gives the same files. Files that are cleaned may then run at the
// same time, in any order. outputs, when given, holds the output of each
// name (an output folder's): none is then a file's own output.
std::vector<TPlannedName> PlanBatch(const std::vector<std::string>& names, bool overwrite,
                                    const std::vector<std::string>& outputs = {});

}  // namespace vorlanth
