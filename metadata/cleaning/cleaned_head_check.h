#pragma once

#include "metadata/cleaning/head_cleaning.h"
#include "metadata/jpeg/jpeg_head.h"

namespace vorlanth {

// The last look at a cleaned file's head before it replaces anything:
// EJPEGStructureError when it lacks the source's frame header (the same
// marker and bytes) or holds an Exif segment, except, with KeepOrientation,
// one that holds the source's orientation and nothing else (and it must be
// there when the source's orientation is kept). With RemoveEverything, also
// when it holds a segment that rule removes, a JFIF thumbnail or any byte
// between its segments.
void CheckCleanedHead(const TJPEGHead& output, const TJPEGHead& source, const TCleaningRules& rules = {});

}  // namespace vorlanth
