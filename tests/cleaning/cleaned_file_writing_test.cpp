// Writing a cleaned file into its output and checking it there: the pieces
// land as the plan lays them out, and the check looks at what the output
// holds, not at what was meant to be written.
#include "metadata/cleaning/cleaned_file_writing.h"

#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "platform/exceptions.h"
#include "platform/file_stream.h"
#include "tests/support/head_cleaning_checks.h"
#include "tests/support/jpeg_bytes.h"
#include "tests/support/metadata_segments.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

using namespace test;
using namespace std::literals;

const Bytes kScan = SegmentBytes(0xDA, MakeBytes({1, 1, 0, 0, 0x3F, 0}));

// A progressive picture with a comment between its scans and a trailer,
// whose Exif the default cleaning removes.
Bytes Source() {
  TTiffBuilder tiff(TTiffByteOrder::boBigEndian);
  tiff.Directory(8, {Inline(0x010F, TExifDataType::dtAscii, 4, BytesOf("Cam\0"sv))});
  return Concat({SOI(), ExifSegment(tiff), SegmentBytes(0xC2, SOFData(8, 8)), kScan, MakeBytes({0x12, 0xFF, 0x00}),
                 CommentSegment("between"), kScan, MakeBytes({0x34}), EOI(), BytesOf("tail")});
}

struct TWriting {
  TTempFolder folder;
  std::string sourceName = folder.PathOf("source.jpg");
  std::string outputName = folder.PathOf("output.jpg");
};

TEST(WriteCleanedFile, WritesThePiecesOfEveryRuleSetAndPassesTheirCheck) {
  const Bytes source = Source();
  for (const auto& [name, rules] : kEveryRuleSet) {
    SCOPED_TRACE(name);
    TWriting w;
    WriteFile(w.sourceName, source);
    const TCleanedHead cleaned = CleanedHead(source, WalkJPEGHead(source), rules);
    ASSERT_TRUE(cleaned.Changed);
    {
      TFileStream in(w.sourceName, TFileMode::fmOpenRead);
      const TJPEGHead head = ReadJPEGHead(in);
      TFileStream out(w.outputName, TFileMode::fmCreate);
      WriteCleanedFile(in, head, cleaned, rules, out);
    }
    EXPECT_EQ(ReadFile(w.outputName), CleanedFile(source, cleaned));
  }
}

// The picture data are copied from the file as it is when they are copied:
// a source whose first scan header changed after its head was read gives
// an output whose head the check refuses.
TEST(WriteCleanedFile, ChecksTheCopiedBytesAsTheOutputHoldsThem) {
  const Bytes source = Source();
  TWriting w;
  WriteFile(w.sourceName, source);
  TFileStream in(w.sourceName, TFileMode::fmOpenRead);
  const TJPEGHead head = ReadJPEGHead(in);
  const TCleanedHead cleaned = CleanJPEGHead(head, {}, in);
  Bytes changed = source;
  changed[static_cast<std::size_t>(head.ScanOffset) + 1] = 0xFE;  // the SOS is a comment now
  WriteFile(w.sourceName, changed);
  TFileStream out(w.outputName, TFileMode::fmCreate);
  EXPECT_THROW(WriteCleanedFile(in, head, cleaned, {}, out), EJPEGStructureError);
}

TEST(WriteCleanedFile, AnUnchangedFileIsCopiedAndMustBeginWithTheHeadThatWasRead) {
  const Bytes source = JPEGWith({CommentSegment("c")});
  TWriting w;
  WriteFile(w.sourceName, source);
  TFileStream in(w.sourceName, TFileMode::fmOpenRead);
  const TJPEGHead head = ReadJPEGHead(in);
  const TCleanedHead cleaned = CleanJPEGHead(head, {}, in);
  ASSERT_FALSE(cleaned.Changed);
  {
    TFileStream out(w.outputName, TFileMode::fmCreate);
    WriteCleanedFile(in, head, cleaned, {}, out);
  }
  EXPECT_EQ(ReadFile(w.outputName), source);

  Bytes changed = source;
  changed[4] ^= 1;
  WriteFile(w.sourceName, changed);
  TFileStream out(w.folder.PathOf("second.jpg"), TFileMode::fmCreate);
  EXPECT_THROW(WriteCleanedFile(in, head, cleaned, {}, out), EWriteError);
}

}  // namespace
}  // namespace vorlanth
