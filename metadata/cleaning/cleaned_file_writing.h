#pragma once

#include "metadata/cleaning/head_cleaning.h"
#include "metadata/cleaning/picture_layout.h"
#include "metadata/jpeg/jpeg_head.h"
#include "platform/file_stream.h"

namespace vorlanth {

// Writes the file that cleaned makes of source into output, which must be
// empty, and checks it before anything may give it a name. A changed file
// is written piece after piece: the bytes the cleaning made from memory,
// the ranges of the source copied by the system (CopyRangeFrom); its head
// is then walked as the file holds it (the new head from memory, then the
// copied bytes up to the end of the first scan header, read back: the
// source may have changed since its head was read) and must pass
// CheckCleanedHead by rules. An unchanged file is copied whole and must
// begin with the source's head, read back from the copy.
// EJPEGStructureError when the check fails, EWriteError when the copy is
// not its source; ECancelled when a cancellation stops the copy.
void WriteCleanedFile(TFileStream& source, const TJPEGHead& head, const TCleanedHead& cleaned,
                      const TCleaningRules& rules, TFileStream& output);

// The same for a file of any format: its pieces (or the whole source when
// nothing changed) are written alike, and the format's layout checks them.
void WriteCleanedFile(TFileStream& source, const TPictureLayout& layout, const TCleanedHead& cleaned,
                      const TCleaningRules& rules, TFileStream& output);

// The check of a JPEG file that WriteCleanedFile wrote from cleaned.
void CheckWrittenJPEGFile(const TJPEGHead& head, const TCleanedHead& cleaned, const TCleaningRules& rules,
                          TFileStream& output);

}  // namespace vorlanth
