// Walks arbitrary bytes as the head of a JPEG file and, when the walk takes
// them, cleans the head by the default rules and by RemoveEverything. A
// finding is any exception but the walk's refusal, or a cleaned file that
// does not walk again, fails its check (an Exif block left, the frame
// header lost), is changed by a second cleaning, or in which the leak scan
// still finds what the rules remove: anything in the file's Exif segments,
// between its scans too, and after RemoveEverything anything at all. A file
// left unchanged is scanned too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/support/head_cleaning_checks.h"

namespace {

bool Accepted(const std::string& outcome) {
  return outcome == "cleaned" || outcome == "unchanged" || outcome.starts_with("refused: ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vorlanth::test::Bytes input(data, data + size);
  if (!Accepted(vorlanth::test::HeadCleaningOutcome(input))) __builtin_trap();
  if (!Accepted(vorlanth::test::HeadCleaningOutcome(input, {.RemoveEverything = true}))) __builtin_trap();
  return 0;
}
