// A dry run scans the file a cleaning would write without writing it: the
// view must give the very bytes that the cleaning writes, read in any
// pieces, for every rule set, so that what a dry run says is left is what
// the real run leaves.
#include "app/job/cleaned_file_view.h"

#include <gtest/gtest.h>

#include "app/job/process_file.h"
#include "metadata/jpeg/jpeg_head.h"
#include "platform/memory_stream.h"
#include "tests/support/head_cleaning_checks.h"
#include "tests/support/jpeg_bytes.h"
#include "tests/support/metadata_segments.h"
#include "tests/support/samples.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

using namespace test;

// Everything the view gives from position from on, in pieces of piece bytes.
Bytes ReadAll(TStream& stream, std::int64_t from, std::size_t piece) {
  stream.SetPosition(from);
  Bytes bytes;
  Bytes buffer(piece);
  while (const std::size_t read = stream.Read(buffer.data(), piece))
    bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + read);
  return bytes;
}

TEST(CleanedFileView, GivesTheBytesTheCleaningWrites) {
  std::vector<std::pair<std::string, Bytes>> files;
  for (const auto& sample : SampleJpegFiles())
    files.emplace_back(sample.filename().string(), ReadFile(sample.string()));
  files.emplace_back("trailer", JPEGWith({CommentSegment("c"), XMPSegment("<x/>")}, BytesOf("after the end")));
  // RemoveEverything copies the picture data in two ranges around the comment.
  const Bytes scan = SegmentBytes(0xDA, MakeBytes({1, 1, 0, 0, 0x3F, 0}));
  files.emplace_back("between scans", Concat({SOI(), SegmentBytes(0xC2, SOFData(8, 8)), scan, MakeBytes({0x12}),
                                              CommentSegment("between"), scan, MakeBytes({0x34}), EOI()}));
  TTempFolder folder;
  for (const auto& [name, bytes] : files) {
    for (const auto& [rulesName, rules] : kEveryRuleSet) {
      SCOPED_TRACE(name + ", " + rulesName);
      const std::string source = folder.PathOf("source.jpg");
      WriteFile(source, bytes);
      TJobOptions options;
      options.Rules = rules;
      const TFileResult written = ProcessFileWith(source, false, options);
      if (written.Outcome != TFileOutcome::foCleaned) continue;
      TReadOnlyMemoryStream stream(bytes);
      const TCleanedHead cleaned = CleanJPEGHead(ReadJPEGHead(stream), rules, stream);
      TCleanedFileView view(cleaned, stream);
      const Bytes output = ReadFile(written.OutputFileName);
      EXPECT_EQ(view.Size(), static_cast<std::int64_t>(output.size()));
      for (const std::size_t piece : {1u, 7u, 4096u}) EXPECT_EQ(ReadAll(view, 0, piece), output) << piece;
      // From within the rest, and from past the end.
      const std::int64_t inRest = static_cast<std::int64_t>(cleaned.Bytes.size()) + 3;
      EXPECT_EQ(ReadAll(view, inRest, 5), Bytes(output.begin() + inRest, output.end()));
      EXPECT_TRUE(ReadAll(view, view.Size() + 10, 5).empty());
    }
  }
}

}  // namespace
}  // namespace vorlanth
