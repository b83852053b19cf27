/*
 * Turns free text into person and time findings: each string is searched for its first e-mail
 * address and first date, and all matches go into one merged set before reporting.
 */
#include "metadata/scan/printable_text.h"
#include "metadata/scan/segment_scanners.h"

namespace vorlanth {

void AddTextClues(const std::vector<std::string>& strings, const TFindingSink& sink) {
  TMergedFindings clues;
  for (const std::string& text : strings) {
    if (const auto address = FindEmailAddress(text)) clues.Add(TLeakClass::lcPerson, "e-mail address", *address);
    if (const auto date = FindDateTimeText(text)) clues.Add(TLeakClass::lcTime, "date in text", *date);
  }
  clues.ReportTo(sink);
}

void AddTextClues(std::string_view text, const TFindingSink& sink) {
  AddTextClues(std::vector<std::string>{std::string(text)}, sink);
}

}  // namespace vorlanth
