#include "metadata/scan/printable_text.h"
#include "metadata/scan/segment_scanners.h"

namespace vorlanth {

// A block this scan does not understand may hold anything, so it is a
// finding whatever it holds; its readable strings show what it is and are
// searched for plain e-mail addresses and dates.
void ScanVendorSegment(std::span<const std::uint8_t> data, const TFindingSink& sink) {
  const auto strings = PrintableStrings(data);
  sink.Add(TLeakClass::lcText, "vendor data, not understood",
           strings.empty() ? ByteCountText(static_cast<long long>(data.size())) : JoinedStrings(strings));
  AddTextClues(strings, sink);
}

}  // namespace vorlanth
