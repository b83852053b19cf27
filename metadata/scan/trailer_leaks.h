#pragma once

#include <cstdint>

#include "metadata/scan/finding_sink.h"
#include "platform/stream.h"

namespace vorlanth {

// Data after the end of a picture that is no picture itself: a finding of
// its size, then the IPTC datasets and the text clues in its first MiB,
// read from begin up to end. size is all the data after the picture, which
// may lie in more than one stretch.
void ScanDataAfterPicture(TStream& stream, std::int64_t begin, std::int64_t end, std::int64_t size,
                          const TFindingSink& sink);

}  // namespace vorlanth
