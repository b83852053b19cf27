/*
 * Reports a comment segment as one text finding plus the clues found in its text; a blank comment
 * adds nothing.
 */
#include <string>

#include "metadata/scan/printable_text.h"
#include "metadata/scan/segment_scanners.h"

namespace vorlanth {

void ScanCommentSegment(std::span<const std::uint8_t> data, const TFindingSink& sink) {
  const std::string text(data.begin(), data.end());
  if (IsBlank(text)) return;
  sink.Add(TLeakClass::lcText, "comment", text);
  AddTextClues(text, sink);
}

}  // namespace vorlanth
