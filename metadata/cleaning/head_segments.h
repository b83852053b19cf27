#pragma once

#include "metadata/jpeg/jpeg_head.h"

namespace vorlanth {

// Where the stray bytes in front of a segment end: before the fill bytes
// (0xFF) between them and the segment. Stray bytes end in a byte other than
// 0xFF, so a decoder skips them wherever they stand; fill bytes in front of
// another segment than their own could make a marker of what follows them.
std::int64_t StrayBytesEnd(const TJPEGHead& head, const TJPEGHeadSegment& segment);

}  // namespace vorlanth
