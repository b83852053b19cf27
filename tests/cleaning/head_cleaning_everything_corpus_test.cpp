// Every photograph of the corpus and every bundled sample cleaned by
// RemoveEverything, alone and with the orientation kept, the whole cleaned
// file built in memory: it must show exactly the source's pixels, pass its
// check, and give the leak scan nothing to find. The scan's counts before
// and after are printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "metadata/cleaning/cleaned_head_check.h"
#include "metadata/cleaning/head_cleaning.h"
#include "metadata/core/exceptions.h"
#include "metadata/jpeg/jpeg_head.h"
#include "metadata/scan/leak_scan.h"
#include "metadata/scan/leak_summary.h"
#include "platform/exceptions.h"
#include "tests/support/bytes.h"
#include "tests/support/decoded_pixels.h"
#include "tests/support/head_cleaning_checks.h"
#include "tests/support/leak_findings.h"
#include "tests/support/needs_corpus.h"
#include "tests/support/samples.h"

namespace vorlanth {
namespace {

using test::Bytes;

// Files with findings of each class.
struct TClassCounts {
  // files counts the sources or outputs with any finding. withClass counts files per class, so one
  // file with findings of two classes adds one to each.
  int files = 0;
  std::map<TLeakClass, int> withClass;

  // Each report adds at most one to a class, however many findings of that class it holds, because
  // it walks Classes() and not the findings.
  void Add(const TLeakReport& report) {
    files += report.Clean() ? 0 : 1;
    for (const TLeakClass leakClass : report.Classes()) ++withClass[leakClass];
  }
};

void Print(const char* what, const TClassCounts& counts) {
  std::cout << what << ": " << counts.files << " files with findings;";
  // Prints every class in AllLeakClasses, with 0 for those never found, so the before and after
  // lines list the same classes in the same order.
  for (const TLeakClass leakClass : AllLeakClasses) {
    const auto found = counts.withClass.find(leakClass);
    std::cout << " " << LeakClassName(leakClass) << " " << (found == counts.withClass.end() ? 0 : found->second);
  }
  std::cout << "\n";
}

// One tally per rule set. before and after feed only the printed counts; compared counts the
// sources whose pixels could be decoded and checked.
struct TTally {
  TClassCounts before;
  TClassCounts after;
  int compared = 0;
  std::vector<std::string> notDecoded;
};

void CheckFile(const std::filesystem::path& path, const TCleaningRules& rules, TTally& tally) {
  SCOPED_TRACE(path.string());
  const Bytes source = test::ReadFile(path.string());
  const TJPEGHead head = WalkJPEGHead(source);
  // The whole cleaned file is built in memory from the source bytes; nothing is written to disk.
  const TCleanedHead cleaned = test::CleanedHead(source, head, rules);
  const Bytes output = test::CleanedFile(source, cleaned);
  // The output's head is checked against the source's head under the same rules that cleaned it.
  EXPECT_NO_THROW(CheckCleanedHead(WalkJPEGHead(output), head, rules));
  const TLeakReport after = test::ScanBytes(output);
  EXPECT_TRUE(after.Clean()) << LeakSummary(after);
  TReadOnlyMemoryStream written(output);
  // A second look at the output, through a read-only stream, besides the leak scan above.
  EXPECT_NO_THROW(CheckCleanedFileHoldsNothing(written));
  // The source is scanned only for the printed "before" counts; no expectation rests on it.
  tally.before.Add(test::ScanBytes(source));
  tally.after.Add(after);

  TBitmap pixels;
  // A source the decoder refuses is listed, and its output must be refused too, so cleaning never
  // makes a broken picture decodable. No pixels are compared for it.
  try {
    pixels = test::Decoded(source);
  } catch (const Exception& e) {
    tally.notDecoded.push_back(path.filename().string() + ": " + e.Message());
    EXPECT_THROW(test::Decoded(output), Exception) << "the cleaned file decodes where its source does not";
    return;
  }
  ++tally.compared;
  // Pixels are compared only when the source decoded; the output must decode to exactly the same
  // bitmap.
  EXPECT_TRUE(test::SamePixels(test::Decoded(output), pixels)) << "other pixels";
}

void CheckAll(const std::vector<std::filesystem::path>& files) {
  for (const auto& [name, rules] : test::kEveryRuleSet) {
    // Only rule sets that remove everything are run, each with its own tally. EXPECT_GT then
    // demands at least one pixel comparison per rule set.
    if (!rules.RemoveEverything) continue;
    TTally tally;
    for (const auto& path : files) CheckFile(path, rules, tally);
    std::cout << name << ": " << files.size() << " files, pixels compared in " << tally.compared << "\n";
    Print("  leak scan before", tally.before);
    Print("  leak scan after", tally.after);
    for (const auto& file : tally.notDecoded) std::cout << "  not decoded, source and output alike: " << file << "\n";
    EXPECT_GT(tally.compared, 0);
  }
}

TEST(RemoveEverythingCorpus, EveryPhotoKeepsItsPixelsAndTheScanFindsNothing) {
  VORLANTH_NEEDS_CORPUS();
  CheckAll(test::CorpusJpegFiles());
}

TEST(RemoveEverythingCorpus, EverySampleKeepsItsPixelsAndTheScanFindsNothing) { CheckAll(test::SampleJpegFiles()); }

}  // namespace
}  // namespace vorlanth
