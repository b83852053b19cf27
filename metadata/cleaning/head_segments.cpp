/*
 * Walks back from a segment's offset over the 0xFF fill bytes, stopping at the stray bytes' start.
 */
#include "metadata/cleaning/head_segments.h"

namespace vorlanth {

std::int64_t StrayBytesEnd(const TJPEGHead& head, const TJPEGHeadSegment& segment) {
  std::int64_t end = segment.Offset;
  while (end > segment.StrayStart && head.Bytes[static_cast<std::size_t>(end - 1)] == 0xFF) --end;
  return end;
}

}  // namespace vorlanth
