#pragma once

#include <string>

#include "app/job/file_job.h"
#include "metadata/cleaning/head_cleaning.h"
#include "platform/stream.h"

namespace vorlanth {

// What cleaning fileName into outputName gives, as cleaned plans it: its
// outcome, its notes (each naming the file) and the parts it removes.
TFileResult CleaningResult(const std::string& fileName, const std::string& outputName, const TCleanedHead& cleaned);

// Reads the output, from its first byte, as it will be found: its head, the
// segments between its scans and what follows its picture. Its picture
// data, copied from the source, are not read again: what the plan's walk
// of them found stands in cleaned, as does the document of the XMP packet
// it wrote. Under RemoveEverything any finding fails
// the file (EPictureStructureError) before the output is given to anyone.
// Otherwise, with ScanOutput, result.Left tells what the output keeps.
void ScanWhatIsLeft(TStream& output, const TCleanedHead& cleaned, const TJobOptions& options, TFileResult& result);

}  // namespace vorlanth
