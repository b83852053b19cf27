// The leak scan judges the cleaning, never the cleaner's own helpers: after
// the default cleaning it finds nothing in the file's Exif segments, and
// after RemoveEverything nothing at all, for every photograph at hand and
// every Exif signature that a reader accepts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/corpus.h"
#include "tests/support/exif_signature_cases.h"
#include "tests/support/head_cleaning_checks.h"
#include "tests/support/needs_corpus.h"
#include "tests/support/samples.h"

namespace vorlanth {
namespace {

using namespace test;

// The outcome of each rule set on one file; a walk that refuses the file
// refuses it by every rule set.
void ExpectTheScanFindsNothingLeft(const std::string& name, const Bytes& file) {
  SCOPED_TRACE(name);
  const std::string byDefault = HeadCleaningOutcome(file);
  EXPECT_TRUE(byDefault == "cleaned" || byDefault == "unchanged" || byDefault.starts_with("refused: ")) << byDefault;
  const std::string everything = HeadCleaningOutcome(file, {.RemoveEverything = true});
  EXPECT_TRUE(everything == "cleaned" || everything == "unchanged" ||
              (byDefault.starts_with("refused: ") && everything == byDefault))
      << everything;
}

std::vector<std::filesystem::path> RegressionJpegFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(VORLANTH_REGRESSIONS_DIR)) {
    if (entry.path().extension() == ".jpg") files.push_back(entry.path());
  }
  return files;
}

TEST(ScanOracle, NothingIsLeftInTheSamplesAndTheFuzzFindings) {
  std::vector<std::filesystem::path> files = SampleJpegFiles();
  const std::vector<std::filesystem::path> regressions = RegressionJpegFiles();
  files.insert(files.end(), regressions.begin(), regressions.end());
  ASSERT_GE(files.size(), 5u);
  for (const auto& file : files) ExpectTheScanFindsNothingLeft(file.filename().string(), ReadFile(file.string()));
}

TEST(ScanOracle, NothingIsLeftBehindAnyExifSignature) {
  for (const TExifSignatureCase& c : kExifSignatureCases) ExpectTheScanFindsNothingLeft(c.Name, c.File());
}

TEST(ScanOracle, NothingIsLeftInTheCorpus) {
  VORLANTH_NEEDS_CORPUS();
  for (const auto& file : CorpusJpegFiles()) {
    ExpectTheScanFindsNothingLeft(file.lexically_relative(CorpusFolder()).string(), ReadFile(file.string()));
  }
}

}  // namespace
}  // namespace vorlanth
