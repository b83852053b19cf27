// Walks arbitrary bytes as the head of a JPEG file and, when the walk takes
// them, cleans the head. A finding is any exception but the walk's refusal,
// or a cleaned file that does not walk again, fails its check (an Exif block
// left, the frame header lost) or is changed by a second cleaning.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/support/head_cleaning_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string outcome = vorlanth::test::HeadCleaningOutcome(vorlanth::test::Bytes(data, data + size));
  if (outcome != "cleaned" && outcome != "unchanged" && outcome.rfind("refused: ", 0) != 0) __builtin_trap();
  return 0;
}
