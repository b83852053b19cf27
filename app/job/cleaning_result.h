#pragma once

#include <string>

#include "app/job/file_job.h"
#include "metadata/cleaning/head_cleaning.h"
#include "platform/stream.h"

namespace vorlanth {

// What cleaning fileName into outputName gives, as cleaned plans it: its
// outcome, its notes (each naming the file) and the parts it removes.
TFileResult CleaningResult(const std::string& fileName, const std::string& outputName, const TCleanedHead& cleaned);

// Reads the output, from its first byte, as it will be found. Under
// RemoveEverything any finding fails the file (EPictureStructureError) before
// the output is given to anyone; such a file ends at its picture's EOI, so
// the cheap reach is right unless segments were removed from between its
// scans, whose absence only the picture data shows. Otherwise, with
// ScanOutput, the picture data is read too (the rest of the source stays as
// it was, with whatever lies between or after its images) and result.Left
// tells what the output keeps.
void ScanWhatIsLeft(TStream& output, const TCleanedHead& cleaned, const TJobOptions& options, TFileResult& result);

}  // namespace vorlanth
