// How the scan walks a file: what it refuses, where damage stops it, how it
// finds the end of the picture in files of any size.
#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "metadata/jpeg/scan_data_end.h"
#include "platform/file_stream.h"
#include "tests/support/leak_findings.h"
#include "tests/support/metadata_segments.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

using namespace test;
using namespace std::literals;
using enum TLeakClass;

TEST(LeakScanStructure, AFileThatIsNoJPEGIsRefused) {
  // Covers an empty stream, a lone 0xFF, another image format's header, and an end marker before
  // the start marker. Each must throw rather than give a report.
  for (const Bytes& bytes : {Bytes{}, MakeBytes({0xFF}), BytesOf("GIF89a...."), MakeBytes({0xFF, 0xD9, 0xFF, 0xD8})}) {
    TMemoryStream stream(bytes);
    EXPECT_THROW(ScanJPEGForLeaks(stream), EInvalidJPEGHeader);
  }
}

TEST(LeakScanStructure, DamageEndsTheWalkWithAFindingAndKeepsWhatCameBefore) {
  // CommentSegment("hi") is 6 bytes, so after the 2-byte SOI the next segment starts at offset 8.
  const Bytes comment = CommentSegment("hi");
  struct Case {
    const char* what;
    Bytes file;
    std::vector<TLeakFinding> expected;
  };
  // In the first case the declared length cannot fit, so its 4 header bytes and 10 data bytes, 14
  // in all, go unexamined from offset 8; "junk" gives 4. A file that ends after its head, or a
  // scan without EOI, is not damage and adds nothing.
  const Case cases[] = {
      {"a segment longer than the file",
       Concat({SOI(), comment, MakeBytes({0xFF, 0xE1, 0x03, 0xE8}), Bytes(10, 0x41)}),
       {{lcText, "comment", "comment", "hi"},
        {lcText, "JPEG", "unreadable structure", "14 bytes from offset 8 not examined"}}},
      {"no marker where one belongs",
       Concat({SOI(), comment, BytesOf("junk")}),
       {{lcText, "comment", "comment", "hi"},
        {lcText, "JPEG", "unreadable structure", "4 bytes from offset 8 not examined"}}},
      {"a file that ends after its head", Concat({SOI(), comment}), {{lcText, "comment", "comment", "hi"}}},
      {"a picture without EOI",
       Concat({SOI(), SegmentBytes(0xDA, MakeBytes({1, 1, 0, 0, 0x3F, 0})), Bytes(100, 0x12)}),
       {}},
      {"EOI before any scan",
       Concat({SOI(), EOI(), BytesOf("xyz")}),
       {{lcText, "trailer", "data after the end of the image", "3 bytes"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ScanBytes(c.file).Findings, c.expected);
  }
}

TEST(LeakScanStructure, TheScanStartsAtTheStreamsPosition) {
  const Bytes file = JPEGWith({CommentSegment("hi")}, BytesOf("tail"));
  // The memory stream holds six bytes of "prefix" before the JPEG, and its position is set past
  // them before scanning.
  TMemoryStream stream(Concat({BytesOf("prefix"), file}));
  stream.SetPosition(6);
  const TLeakReport report = ScanJPEGForLeaks(stream);
  // Offsets are stream positions, not JPEG-relative. The comment at 2 in the JPEG is listed at 6 +
  // 2 = 8, with its 6 bytes and finding 0.
  EXPECT_EQ(report.Segments.front(), (TSegmentInfo{0xFE, 8, 6, "comment", {0}, TSegmentKind::skComment}));
  EXPECT_EQ(Found(report), (std::vector<TFound>{{lcText, "comment", "comment"},
                                                {lcText, "trailer", "data after the end of the image"}}));
}

// A segment that holds findings: where it lies, its kind, their names.
struct THeld {
  std::int64_t Offset;
  std::string Kind;
  std::vector<std::string> Names;
  bool operator==(const THeld&) const = default;
};

// Lets gtest print both lists when Held results differ.
std::ostream& operator<<(std::ostream& out, const THeld& held) {
  out << "{" << held.Offset << ", \"" << held.Kind << "\",";
  for (const std::string& name : held.Names) out << " \"" << name << "\"";
  return out << "}";
}

// Segments without findings are left out, so blank segments and structure leave no entry.
std::vector<THeld> Held(const TLeakReport& report) {
  std::vector<THeld> held;
  for (const TSegmentInfo& segment : report.Segments) {
    if (segment.Findings.empty()) continue;
    held.push_back({segment.Offset, segment.Kind, {}});
    // at() makes a bad finding index fail the test instead of reading out of range.
    for (std::size_t index : segment.Findings) held.back().Names.push_back(report.Findings.at(index).Name);
  }
  return held;
}

TEST(LeakScanStructure, EachFindingIsListedInTheSegmentThatHoldsIt) {
  // The blank comment gives no finding, so the expected list starts with the second comment at 2
  // plus the blank's size.
  const Bytes blank = CommentSegment("  "), comment = CommentSegment("two");
  const std::string packet =
      "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description "
      "xmlns:dc='http://purl.org/dc/elements/1.1/' dc:creator='Bob'/></rdf:RDF>";
  const std::string guid = "0123456789ABCDEF0123456789ABCDEF";
  // Cutting at half the packet size plus one gives two pieces.
  const auto pieces = ExtendedXMPSegments(guid, packet, packet.size() / 2 + 1);
  const Bytes stray = ExtendedXMPSegment(guid, 3, 7, BytesOf("xy"));
  const Bytes second = JPEGWith({comment});
  const Bytes indexed = MPFFile({comment}, second);
  // The 19 trailer bytes hold an e-mail address. The trailer segment therefore starts 19 bytes
  // before the end and holds two findings.
  const Bytes trailed = JPEGWith({}, BytesOf("by jane@example.org"));
  const auto size = [](const Bytes& bytes) { return static_cast<std::int64_t>(bytes.size()); };
  struct Case {
    const char* what;
    Bytes file;
    std::vector<THeld> expected;
  };
  // The pieces sit in file order pieces[1], pieces[0], stray, so the stray's offset is 2 plus the
  // sizes of both pieces.
  const Case cases[] = {
      {"a blank comment before one with text", JPEGWith({blank, comment}), {{2 + size(blank), "comment", {"comment"}}}},
      // The packet put together goes with its first piece; a piece that
      // fits no packet stays in its own segment.
      {"extended XMP in pieces",
       JPEGWith({pieces[1], pieces[0], stray}),
       {{2, "extended XMP", {"dc:creator"}},
        {2 + size(pieces[1]) + size(pieces[0]), "extended XMP", {"damaged extended XMP piece"}}}},
      {"an image of the index",
       indexed,
       {{2, "comment", {"comment"}},
        {size(indexed) - size(second), "MPF image 2", {"image 2"}},
        {size(indexed) - size(second) + 2, "MPF image 2 comment", {"comment"}}}},
      {"damage after a segment",
       Concat({SOI(), comment, BytesOf("junk")}),
       {{2, "comment", {"comment"}}, {2 + size(comment), "unreadable data", {"unreadable structure"}}}},
      {"a trailer", trailed, {{size(trailed) - 19, "trailer", {"data after the end of the image", "e-mail address"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Held(ScanBytes(c.file)), c.expected);
  }
}

constexpr std::int64_t kBlock = 1 << 16;  // the search's block size

TEST(LeakScanStructure, TheEndOfTheScanDataIsFoundAcrossBlocks) {
  // The expected value is the offset of the 0xFF that opens EOI, or nullopt when none is found.
  struct Case {
    const char* what;
    std::vector<std::pair<std::int64_t, Bytes>> placed;  // bytes put into zeros at these offsets
    std::int64_t size;
    std::optional<std::int64_t> expected;
  };
  // 0xFF 0x00 is stuffed data, and a restart pair is passed over, so in those cases EOI is the
  // next pair. A second 0xFF is fill: FF FF D9 at 10 gives 11, while in FF FF 00 D9 the D9 follows
  // stuffing and is data.
  const Case cases[] = {
      {"EOI across two blocks", {{kBlock - 1, MakeBytes({0xFF, 0xD9})}}, 3 * kBlock, kBlock - 1},
      {"EOI opening a block", {{kBlock, MakeBytes({0xFF, 0xD9})}}, 3 * kBlock, kBlock},
      {"a stuffed byte across two blocks, then EOI",
       {{kBlock - 1, MakeBytes({0xFF, 0x00, 0xFF, 0xD9})}},
       3 * kBlock,
       kBlock + 1},
      {"a pair before the block ends, then EOI",
       {{kBlock - 2, MakeBytes({0xFF, 0xD0, 0xFF, 0xD9})}},
       3 * kBlock,
       kBlock},
      {"D9 after a stuffed 0xFF is data", {{10, MakeBytes({0xFF, 0xFF, 0x00, 0xD9})}}, 100, std::nullopt},
      {"a fill byte before EOI", {{10, MakeBytes({0xFF, 0xFF, 0xD9})}}, 100, 11},
      {"0xFF as the last byte", {{99, MakeBytes({0xFF})}}, 100, std::nullopt},
      {"EOI in the last block", {{3 * kBlock + 3, MakeBytes({0xFF, 0xD9})}}, 3 * kBlock + 5, 3 * kBlock + 3},
      {"no marker at all", {}, 2 * kBlock, std::nullopt},
  };
  TTempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Zeros hold no marker, so only the placed bytes can end the search.
    Bytes bytes(static_cast<std::size_t>(c.size), 0);
    for (const auto& [at, placed] : c.placed) std::copy(placed.begin(), placed.end(), bytes.begin() + at);
    TMemoryStream memory(bytes);
    EXPECT_EQ(FindEndOfScanData(memory, 0), c.expected);
    // A file stream hands out no bytes in place: the blocks are read.
    WriteFile(folder.PathOf("scan"), bytes);
    TFileStream file(folder.PathOf("scan"), TFileMode::fmOpenRead);
    EXPECT_EQ(FindEndOfScanData(file, 0), c.expected);
  }
}

// A segment passed in the scan data starts, for whoever leaves it out, at
// the first of the fill bytes in front of it, wherever the blocks split them.
TEST(LeakScanStructure, APassedSegmentTakesTheFillBytesInFrontOfIt) {
  struct Case {
    const char* what;
    std::int64_t at;  // where the bytes are put into zeros
    Bytes placed;
    std::int64_t strayStart;
    std::int64_t offset;
  };
  // Three fill bytes before a comment marker whose length field is 2. The passed segment is
  // therefore the 4 bytes of marker and length.
  const Bytes filledComment = MakeBytes({0xFF, 0xFF, 0xFF, 0xFE, 0x00, 0x02});
  // With the bytes at 10, the fill begins at 10 and the marker at 12. At kBlock - 2 the fill ends
  // the first block and the marker opens the next. A restart marker at 12 takes the fill at 10 and
  // 11, so the comment starts at 13.
  const Case cases[] = {
      {"no fill byte", 10, MakeBytes({0x12, 0xFF, 0xFE, 0x00, 0x02}), 11, 11},
      {"fill bytes in one block", 10, filledComment, 10, 12},
      {"fill bytes across two blocks", kBlock - 2, filledComment, kBlock - 2, kBlock},
      {"the marker's length in the next block", kBlock - 4, filledComment, kBlock - 4, kBlock - 2},
      {"fill bytes that belong to a restart marker", 10, MakeBytes({0xFF, 0xFF, 0xD0, 0xFF, 0xFE, 0x00, 0x02}), 13, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes(static_cast<std::size_t>(3 * kBlock), 0);
    std::copy(c.placed.begin(), c.placed.end(), bytes.begin() + c.at);
    const Bytes eoi = EOI();
    // EOI in the last two bytes ends the search at 3 * kBlock - 2, after the passed segment.
    std::copy(eoi.begin(), eoi.end(), bytes.end() - 2);
    TMemoryStream memory(bytes);
    std::vector<TJPEGHeadSegment> passed;
    EXPECT_EQ(FindEndOfScanData(memory, 0, &passed), 3 * kBlock - 2);
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed[0].StrayStart, c.strayStart);
    EXPECT_EQ(passed[0].Offset, c.offset);
    // TotalSize covers the marker and its length field only, not the fill bytes before them.
    EXPECT_EQ(passed[0].TotalSize, 4u);
  }
}

TEST(LeakScanStructure, AFileReadsAsTheSameBytesInMemory) {
  TTempFolder folder;
  // The kBlock trailing bytes make the file larger than one search block, so the file stream must
  // read across blocks.
  const Bytes bytes = Concat({MPFFile({CommentSegment("one")}, JPEGWith({CommentSegment("two")})), Bytes(kBlock, 7)});
  WriteFile(folder.PathOf("photo.jpg"), bytes);
  TFileStream file(folder.PathOf("photo.jpg"), TFileMode::fmOpenRead);
  // Reading the same bytes from disk and from memory must give identical findings and segment
  // lists.
  const TLeakReport fromFile = ScanJPEGForLeaks(file);
  const TLeakReport fromMemory = ScanBytes(bytes);
  EXPECT_EQ(fromFile.Findings, fromMemory.Findings);
  EXPECT_EQ(fromFile.Segments, fromMemory.Segments);
  EXPECT_EQ(Found(fromFile), (std::vector<TFound>{{lcText, "comment", "comment"},
                                                  {lcPicture, "MPF", "image 2"},
                                                  {lcText, "MPF image 2 comment", "comment"},
                                                  {lcText, "trailer", "data after the end of the image"}}));
}

}  // namespace
}  // namespace vorlanth
