#include <string>

#include "metadata/scan/leak_class_tables.h"
#include "metadata/scan/printable_text.h"
#include "metadata/scan/segment_scanners.h"

namespace vorlanth {

// Lines of "key=value" in sections such as "[camera info]", after a maker's
// name; the block is text as a whole, and some keys say more.
void ScanPictureInfoSegment(std::span<const std::uint8_t> data, const TFindingSink& sink) {
  const auto strings = PrintableStrings(data);
  sink.Add(TLeakClass::lcText, "picture info", JoinedStrings(strings));
  // Line ends are no printable characters: every line is a string of its own.
  for (const std::string& line : strings) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    if (const auto leakClass = PictureInfoKeyClass(key)) sink.Add(*leakClass, key, line.substr(equals + 1));
  }
  AddTextClues(strings, sink);
}

}  // namespace vorlanth
