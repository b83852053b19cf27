#include "app/cli/cli_texts.h"

#include <gtest/gtest.h>

namespace vorlanth {
namespace {

TEST(CliTexts, TheSummaryNamesTheCountsThatAreNotZero) {
  const std::pair<TBatchCounts, const char*> cases[] = {
      {{}, "nothing cleaned"},
      {{.Cleaned = 1}, "1 cleaned"},
      {{.Unchanged = 4}, "4 unchanged"},
      {{.Failed = 2}, "2 failed"},
      {{.Cleaned = 3, .Failed = 2}, "3 cleaned, 2 failed"},
      {{.Cleaned = 3, .Unchanged = 1, .Failed = 2}, "3 cleaned, 1 unchanged, 2 failed"},
      {{.Cleaned = 12345, .Unchanged = 1000}, "12345 cleaned, 1000 unchanged"},
  };
  for (const auto& [counts, text] : cases) EXPECT_EQ(SummaryText(counts), text);
}

TEST(CliTexts, TheStopCountsFilesInTheirNumber) {
  EXPECT_EQ(StoppedText(1), "stopped; 1 file not cleaned");
  EXPECT_EQ(StoppedText(4), "stopped; 4 files not cleaned");
}

}  // namespace
}  // namespace vorlanth
