/*
 * Reports data after a picture: a size finding first, then IPTC datasets and text clues searched
 * in one buffer taken from begin toward end.
 */
#include "metadata/scan/trailer_leaks.h"

#include <algorithm>
#include <vector>

#include "metadata/scan/printable_text.h"
#include "metadata/scan/segment_scanners.h"

namespace vorlanth {

namespace {

// How much of the data after the picture is searched for text.
constexpr std::int64_t kTrailerTextSearch = 1 << 20;

}  // namespace

void ScanDataAfterPicture(TStream& stream, std::int64_t begin, std::int64_t end, std::int64_t size,
                          const TFindingSink& sink) {
  sink.Add(TLeakClass::lcText, "data after the end of the image", ByteCountText(size));
  // Clamped to kTrailerTextSearch, so a 5 MiB stretch yields a 1,048,576-byte buffer and the rest
  // is not read.
  std::vector<std::uint8_t> text(static_cast<std::size_t>(std::min(end - begin, kTrailerTextSearch)));
  stream.SetPosition(begin);
  stream.ReadBuffer(text.data(), text.size());
  ScanIPTCWithin(text, sink.Within("IPTC"));
  AddTextClues(PrintableStrings(text), sink);
}

}  // namespace vorlanth
