#include "metadata/scan/finding_sink.h"

#include "metadata/scan/printable_text.h"

namespace vorlanth {

void TFindingSink::Add(TLeakClass leakClass, std::string_view name, std::string_view value) const {
  // Names come from files too (XMP paths, IPTC datasets), so they are kept
  // printable and short like values, with more room.
  constexpr std::size_t kMaxNameCharacters = 2 * MaxValueCharacters;
  FReport->Segments.at(FSegmentIndex).Findings.push_back(FReport->Findings.size());
  FReport->Findings.push_back(
      {leakClass, FImagePrefix + FSegment, PrintableValue(name, kMaxNameCharacters), PrintableValue(value)});
}

void TMergedFindings::Add(TLeakClass leakClass, const std::string& name, std::string_view value) {
  // Joined values past this length are cut by the finding anyway.
  constexpr std::size_t kJoinedLength = 2 * MaxValueCharacters;
  if (IsBlank(value)) return;
  const auto [place, added] = FIndex.try_emplace({name, leakClass}, FEntries.size());
  if (added) {
    FEntries.push_back({leakClass, name, std::string(value)});
  } else if (TEntry& entry = FEntries[place->second]; entry.Value.size() < kJoinedLength) {
    entry.Value += "; " + std::string(value);
  }
}

void TMergedFindings::ReportTo(const TFindingSink& sink) const {
  for (const TEntry& entry : FEntries) sink.Add(entry.Class, entry.Name, entry.Value);
}

TFindingSink AddRegion(TLeakReport& report, std::int64_t offset, std::int64_t size, const std::string& kind,
                       const std::string& segment) {
  report.Segments.push_back({0, offset, size, kind});
  return {report, report.Segments.size() - 1, "", segment};
}

std::string ByteCountText(long long count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

}  // namespace vorlanth
