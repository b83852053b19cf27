// Walks arbitrary bytes as a HEIF file (HEIC, AVIF) and, when the cleaning takes them,
// cleans them by every rule set. A finding is any exception but the walk's
// refusal, or a cleaned file that fails its check, is changed by a second
// cleaning, or in which the leak scan still finds Exif (anything at all
// after RemoveEverything).
#include <cstddef>
#include <cstdint>
#include <string>

#include "metadata/heif/heif_layout.h"
#include "tests/support/chunk_cleaning_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vorlanth::test::Bytes input(data, data + size);
  for (const auto& [name, rules] : vorlanth::test::kEveryRuleSet) {
    const std::string outcome = vorlanth::test::ChunkCleaningOutcome(input, rules, vorlanth::ReadHEIFSource,
                                                                     vorlanth::CleanHEIF, vorlanth::CheckCleanedHEIF);
    if (outcome != "cleaned" && outcome != "unchanged" && !outcome.starts_with("refused: ")) __builtin_trap();
  }
  return 0;
}
