#pragma once

#include "metadata/jpeg/jpeg_head.h"

namespace vorlanth {

// The segments the default cleaning acts on, told apart by the recognisers
// the container reads with, so that the head cleaning and the picture class
// remove the same segments.
bool IsExifSegment(const TJPEGHead& head, const TJPEGHeadSegment& segment);
bool IsXMPSegment(const TJPEGHead& head, const TJPEGHeadSegment& segment);

// Where the stray bytes in front of a segment end: before the fill bytes
// (0xFF) between them and the segment. Stray bytes end in a byte other than
// 0xFF, so a decoder skips them wherever they stand; fill bytes in front of
// another segment than their own could make a marker of what follows them.
std::int64_t StrayBytesEnd(const TJPEGHead& head, const TJPEGHeadSegment& segment);

}  // namespace vorlanth
