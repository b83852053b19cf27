/*
 * Checks the one-line texts the command line prints: the batch summary built from TBatchCounts,
 * its dry-run form, the per-file dry-run line, the "keeps" line and the stop notice. Each test
 * compares against exact strings, so any change of wording must be matched here.
 */
#include "app/cli/cli_texts.h"

#include <gtest/gtest.h>

namespace vorlanth {
namespace {

TEST(CliTexts, TheSummaryNamesTheCountsThatAreNotZero) {
  // Zero counts are left out and the rest keep the order cleaned, unchanged, failed, still
  // carrying; all zero reads "nothing cleaned". The last count picks its verb by number: 1 gives
  // "carries", 2 gives "carry".
  const std::pair<TBatchCounts, const char*> cases[] = {
      {{}, "nothing cleaned"},
      {{.Cleaned = 1}, "1 cleaned"},
      {{.Unchanged = 4}, "4 unchanged"},
      {{.Failed = 2}, "2 failed"},
      {{.Cleaned = 3, .Failed = 2}, "3 cleaned, 2 failed"},
      {{.Cleaned = 3, .Unchanged = 1, .Failed = 2}, "3 cleaned, 1 unchanged, 2 failed"},
      {{.Cleaned = 12345, .Unchanged = 1000}, "12345 cleaned, 1000 unchanged"},
      {{.Cleaned = 3, .Unchanged = 1, .Failed = 2, .StillCarrying = 2},
       "3 cleaned, 1 unchanged, 2 failed, 2 still carry data"},
      {{.Cleaned = 1, .StillCarrying = 1}, "1 cleaned, 1 still carries data"},
  };
  for (const auto& [counts, text] : cases) EXPECT_EQ(SummaryText(counts), text);
}

TEST(CliTexts, ADryRunSaysSoAndWhatWouldBe) {
  // A dry run prefixes the summary, says "to clean" for cleaned and "would still carry data"; with
  // all counts zero it keeps "nothing cleaned".
  EXPECT_EQ(SummaryText({.Cleaned = 2, .Unchanged = 1, .StillCarrying = 1}, true),
            "dry run, nothing written: 2 to clean, 1 unchanged, 1 would still carry data");
  EXPECT_EQ(SummaryText({}, true), "dry run, nothing written: nothing cleaned");
  EXPECT_EQ(DryRunText("a.jpg", {"Exif", "trailer (12 bytes)"}, "location (XMP)"),
            "a.jpg: would remove Exif, trailer (12 bytes); would keep location (XMP)");
  // An empty removed list and an empty kept text each read "nothing".
  EXPECT_EQ(DryRunText("b.jpg", {}, ""), "b.jpg: would remove nothing; would keep nothing");
}

TEST(CliTexts, TheKeepsLineNamesTheOutputAsTheListOfPathsDoes) {
  EXPECT_EQ(KeepsText("IMG_1_Ex.jpg", "location (XMP), text (comment)"),
            "IMG_1_Ex.jpg keeps: location (XMP), text (comment)");
  // A name holding a newline is quoted with the newline escaped, so the line stays one line.
  EXPECT_EQ(KeepsText("new\nline_Ex.jpg", "text (comment)"), "\"new\\nline_Ex.jpg\" keeps: text (comment)");
}

TEST(CliTexts, TheStopCountsFilesInTheirNumber) {
  // The noun follows the count: 1 takes "file", 4 takes "files".
  EXPECT_EQ(StoppedText(1), "stopped; 1 file not cleaned");
  EXPECT_EQ(StoppedText(4), "stopped; 4 files not cleaned");
}

}  // namespace
}  // namespace vorlanth
