// Cleaning by RemoveEverything: what stays, in which order, where the
// copied picture data ends, what the cleaning says it removed, and that the
// leak scan finds nothing in what it writes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "metadata/cleaning/head_cleaning.h"
#include "metadata/core/exceptions.h"
#include "metadata/exif/data_type.h"
#include "metadata/scan/leak_summary.h"
#include "tests/support/head_cleaning_checks.h"
#include "tests/support/leak_findings.h"
#include "tests/support/metadata_segments.h"
#include "tests/support/xmp_packets.h"

namespace vorlanth {
namespace {

using namespace test;
using namespace std::literals;
using enum TExifDataType;

// The rule set used throughout, built by brace order: first field true, second false. The checks
// and the repeat cleanings below are given the same value, so they judge the output by the same
// rules.
const TCleaningRules kEverything{true, false};

// One ICC chunk: the identifier, then its number and the chunk count, then 20 filler bytes whose
// value depends on the number. Chunks therefore differ byte for byte, and a reordering shows in
// the comparison. ICCChunk(2, 2) ends in 20 bytes of 0x32.
Bytes ICCChunk(int number, int count) {
  return SegmentBytes(0xE2, Concat({BytesOf("ICC_PROFILE\0"sv), MakeBytes({number, count}), Bytes(20, 0x30 + number)}));
}
Bytes Adobe() { return SegmentBytes(0xEE, BytesOf("Adobe\0\x64\0\0\0\0\1"sv)); }
Bytes JFXX() { return SegmentBytes(0xE0, Concat({BytesOf("JFXX\0\x10"sv), Bytes(9, 0xAA)})); }
Bytes Frame() { return SegmentBytes(0xC0, SOFData(8, 8)); }
// A scan header for one component. The scan data bytes are added where each file is built.
Bytes ScanHeader() { return SegmentBytes(0xDA, MakeBytes({1, 1, 0, 0, 0x3F, 0})); }
// A table segment whose data is a zero byte followed by the given values, so the values can carry
// any bytes, even 0xFF 0xD9.
Bytes Tables(const Bytes& values) { return SegmentBytes(0xDB, Concat({MakeBytes({0}), values})); }

// IFD0 at offset 8 holds only tag 0x8825, pointing at a second directory at 26. That directory
// holds an ASCII "N" and three rationals stored at 60, read as 48/1, 8/1 and 30/1.
TTiffBuilder GPSBlock() {
  TTiffBuilder tiff(TTiffByteOrder::boBigEndian);
  tiff.Directory(8, {At(0x8825, dtLong, 1, 26)});
  tiff.Directory(26, {Inline(0x0001, dtAscii, 2, BytesOf("N\0"sv)), At(0x0002, dtRational, 3, 60)});
  tiff.Raw(60, tiff.Longs({48, 1, 8, 1, 30, 1}));
  return tiff;
}

Bytes PhotoshopWithByLine() { return PhotoshopSegment({PhotoshopResource(0x0404, IPTCDataSet(2, 80, "Jane Roe"))}); }

// The GPS values sit in attributes of the description rather than in child elements, so the
// cleaning must find XMP in this form too.
std::string XMPWithGPSAttributes() {
  return PacketText(
      "<rdf:Description rdf:about='' xmlns:exif='http://ns.adobe.com/exif/1.0/'"
      " exif:GPSLatitude='48,8.5N' exif:GPSLongitude='2,20.1E'/>");
}

// A picture of two scans with tables between them whose values hold the
// bytes 0xFF 0xD9, as a progressive picture may: no end of the picture.
Bytes TwoScans() {
  // The 0xFF 0x00 in the first scan and the 0xFF 0xD0 in the second are both scan data. Only the
  // final EOI ends the picture, so the 0xFF 0xD9 inside the tables must not be taken for the end.
  return Concat({Frame(), ScanHeader(), MakeBytes({0x12, 0xFF, 0x00}), Tables(MakeBytes({0xFF, 0xD9, 0x01})),
                 ScanHeader(), MakeBytes({0x34, 0xFF, 0xD0, 0x56}), EOI()});
}

// One case: the source file, the whole expected output, the Text() of each removed part in order,
// and the length of the trailer left uncopied.
struct TEverythingCase {
  const char* name;
  Bytes file;
  Bytes expected;  // the whole cleaned file
  std::vector<std::string> removed;
  // How many bytes at the end of the file are not copied.
  std::size_t cutAtEnd = 0;
};
// Lets gtest show a case by its name instead of its bytes.
void PrintTo(const TEverythingCase& c, std::ostream* out) { *out << c.name; }

class RemoveEverything : public testing::TestWithParam<TEverythingCase> {};

// Each case must change the file, stop copying cutAtEnd bytes before the end, give the expected
// bytes and removed list without notes, and leave an output that walks, passes its check, is clean
// for the scan, and is left unchanged by a second cleaning.
TEST_P(RemoveEverything, KeepsOnlyWhatThePictureNeedsAndTheScanFindsNothing) {
  const TEverythingCase& c = GetParam();
  const TJPEGHead head = WalkJPEGHead(c.file);
  const TCleanedHead cleaned = CleanedHead(c.file, head, kEverything);
  ASSERT_TRUE(cleaned.Changed);
  // SourceEnd is the source offset where copying stops. For a trailer of 26 bytes it is the file
  // size minus 26.
  EXPECT_EQ(cleaned.SourceEnd(), static_cast<std::int64_t>(c.file.size() - c.cutAtEnd));
  const Bytes output = CleanedFile(c.file, cleaned);
  EXPECT_EQ(output, c.expected);
  std::vector<std::string> removed;
  // Text() joins the part's name with its size where the cases show one, for example "trailer (26
  // bytes)" or "JFIF thumbnail (6 bytes)".
  for (const TRemovedPart& part : cleaned.Removed) removed.push_back(part.Text());
  EXPECT_EQ(removed, c.removed);
  EXPECT_TRUE(cleaned.Notes.empty());

  const TJPEGHead outputHead = WalkJPEGHead(output);
  EXPECT_NO_THROW(CheckCleanedHead(outputHead, head, kEverything));
  const TLeakReport report = ScanBytes(output);
  EXPECT_TRUE(report.Clean()) << LeakSummary(report);
  // Cleaning the output again must find nothing more to do.
  EXPECT_FALSE(CleanedHead(output, outputHead, kEverything).Changed);
}

// A 26-byte trailer, matching the "trailer (26 bytes)" expected below.
const Bytes kTrailer = BytesOf("\0\0TIME2019:03:04 05:06:07\0"sv);
// A whole second JPEG with Exif and a comment. MPFFile puts it after the first picture, so its
// full size is the trailer that is cut.
const Bytes kSecondImage = JPEGWith({ExifSegment(GPSBlock()), CommentSegment("by jane@example.org")});

// JFIFSegment(2, 1) carries a 2 by 1 thumbnail of 3 bytes per pixel, hence 6 bytes; its segment
// stays with the thumbnail emptied. The JFIFComesFirst case changes the file by reordering alone,
// with an empty removed list. Stray bytes and fill bytes leave both before a segment and before
// the scan, each reported as one part.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveEverything,
    testing::Values(
        TEverythingCase{"JFIFThumbnailGoesTheSegmentStays",
                        JPEGWith({JFIFSegment(2, 1)}),
                        JPEGWith({JFIFSegment(0, 0)}),
                        {"JFIF thumbnail (6 bytes)"}},
        TEverythingCase{"ExifWithGPSGoes",
                        JPEGWith({JFIFSegment(0, 0), ExifSegment(GPSBlock())}),
                        JPEGWith({JFIFSegment(0, 0)}),
                        {"Exif"}},
        TEverythingCase{"IPTCInAPP13Goes",
                        JPEGWith({JFIFSegment(0, 0), PhotoshopWithByLine()}),
                        JPEGWith({JFIFSegment(0, 0)}),
                        {"Photoshop"}},
        TEverythingCase{"CommentGoes", JPEGWith({CommentSegment("by jane@example.org")}), JPEGWith({}), {"comment"}},
        TEverythingCase{
            "XMPWithGPSAsAttributesGoes", JPEGWith({XMPSegment(XMPWithGPSAttributes())}), JPEGWith({}), {"XMP"}},
        TEverythingCase{
            "ExtendedXMPGoes",
            JPEGWith({XMPSegment(PacketText("")),
                      ExtendedXMPSegments("0123456789ABCDEF0123456789ABCDEF", XMPWithGPSAttributes(), 200)[0],
                      ExtendedXMPSegments("0123456789ABCDEF0123456789ABCDEF", XMPWithGPSAttributes(), 200)[1]}),
            JPEGWith({}),
            {"XMP", "extended XMP", "extended XMP"}},
        TEverythingCase{"JFXXGoes", JPEGWith({JFIFSegment(0, 0), JFXX()}), JPEGWith({JFIFSegment(0, 0)}), {"JFXX"}},
        TEverythingCase{
            "VendorBlocksGo",
            JPEGWith({SegmentBytes(0xE3, BytesOf("Meta\0\0"sv)), SegmentBytes(0xE1, BytesOf("FLIR\0\1\0\0"sv)),
                      SegmentBytes(0xEC, BytesOf("Ducky\0\1\0\4"sv)), SegmentBytes(0xEF, BytesOf("x"))}),
            JPEGWith({}),
            {"APP3 Meta", "APP1 FLIR", "Ducky", "APP15 x"}},
        TEverythingCase{"ICCInTwoChunksAndAdobeStayInOrder",
                        JPEGWith({ICCChunk(1, 2), CommentSegment("c"), ICCChunk(2, 2), Adobe()}),
                        JPEGWith({ICCChunk(1, 2), ICCChunk(2, 2), Adobe()}),
                        {"comment"}},
        TEverythingCase{"JFIFComesFirst",
                        JPEGWith({ICCChunk(1, 1), Adobe(), JFIFSegment(0, 0)}),
                        JPEGWith({JFIFSegment(0, 0), ICCChunk(1, 1), Adobe()}),
                        {}},
        TEverythingCase{"StrayAndFillBytesGoBeforeAnySegmentAndTheScan",
                        Concat({SOI(), JFIFSegment(0, 0), MakeBytes({0x00, 0x01}), Adobe(), Frame(),
                                MakeBytes({0x02, 0xFF}), ScanHeader(), MakeBytes({0x12, 0xFF, 0x00, 0x34}), EOI()}),
                        JPEGWith({JFIFSegment(0, 0), Adobe()}),
                        {"bytes between segments (2 bytes)", "bytes between segments (2 bytes)"}},
        TEverythingCase{"StandaloneAndReservedMarkersGo",
                        JPEGWith({MakeBytes({0xFF, 0x01}), SegmentBytes(0xF7, BytesOf("hidden"))}),
                        JPEGWith({}),
                        {"TEM", "JPG7"}},
        TEverythingCase{"TheMultiPictureIndexAndTheImagesAfterThePictureGo",
                        MPFFile({JFIFSegment(0, 0)}, kSecondImage),
                        JPEGWith({JFIFSegment(0, 0)}),
                        {"MPF", "trailer (" + std::to_string(kSecondImage.size()) + " bytes)"},
                        kSecondImage.size()},
        TEverythingCase{"DataAfterTheEndOfThePictureGoes",
                        JPEGWith({}, kTrailer),
                        JPEGWith({}, {}),
                        {"trailer (26 bytes)"},
                        kTrailer.size()},
        TEverythingCase{"TheEndComesAfterTheLastScanNotInsideTablesBetweenScans",
                        Concat({SOI(), CommentSegment("c"), TwoScans(), BytesOf("tail")}),
                        Concat({SOI(), TwoScans()}),
                        {"comment", "trailer (4 bytes)"},
                        4}),
    [](const auto& info) { return std::string(info.param.name); });

// Already in canonical order, with JFIF first and nothing to remove, so no reordering is needed
// and nothing is reported.
TEST(RemoveEverythingUnchanged, ACanonicalFileIsCopiedUnchanged) {
  const Bytes file = JPEGWith({JFIFSegment(0, 0), ICCChunk(1, 1), Adobe()});
  const TCleanedHead cleaned = CleanedHead(file, WalkJPEGHead(file), kEverything);
  EXPECT_FALSE(cleaned.Changed);
  EXPECT_TRUE(cleaned.Removed.empty());
}

// Dropping the last two bytes removes the EOI from both the source and the expected file. With no
// end found, SourceEnd is empty and everything from the start of the picture is copied.
TEST(RemoveEverythingNoEnd, APictureWithoutEOIKeepsEverythingToTheEndOfTheFileWithANote) {
  Bytes file = JPEGWith({CommentSegment("c")});
  file.resize(file.size() - 2);
  Bytes expected = JPEGWith({});
  expected.resize(expected.size() - 2);
  const TCleanedHead cleaned = CleanedHead(file, WalkJPEGHead(file), kEverything);
  EXPECT_EQ(cleaned.SourceEnd(), std::nullopt);
  EXPECT_EQ(CleanedFile(file, cleaned), expected);
  EXPECT_EQ(cleaned.Notes, (std::vector<std::string>{"the picture has no end marker (the file may be cut short); "
                                                     "everything after its start is kept"}));
}

// A decoder passes over what stands between the scans, so it goes from the
// copied picture data without any re-encoding; the tables there stay.
TEST(RemoveEverythingBetweenScans, MetadataBetweenTheScansIsLeftOutOfTheCopiedRanges) {
  const Bytes comment = CommentSegment("jane@example.org");
  const Bytes flir = SegmentBytes(0xE1, BytesOf("FLIR\0"sv));
  const Bytes firstScan = Concat({ScanHeader(), MakeBytes({0x12})});
  const Bytes tables = Tables(MakeBytes({0xFF, 0xD9, 0x01}));
  const Bytes secondScan = Concat({ScanHeader(), MakeBytes({0x34}), EOI()});
  // Between the scans stand a comment, tables holding 0xFF 0xD9, a fill byte 0xFF and a FLIR
  // block; after the EOI comes a 4-byte trailer.
  const Bytes file =
      Concat({SOI(), Frame(), firstScan, comment, tables, MakeBytes({0xFF}), flir, secondScan, BytesOf("tail")});
  const TJPEGHead head = WalkJPEGHead(file);
  const TCleanedHead cleaned = CleanedHead(file, head, kEverything);
  ASSERT_TRUE(cleaned.Changed);
  // The comment and the FLIR block stand inside the range of picture data, so leaving them out
  // splits that copied range.
  EXPECT_TRUE(cleaned.CutsPictureData());
  // The fill byte in front of a segment leaves with it.
  EXPECT_EQ(CleanedFile(file, cleaned), Concat({SOI(), Frame(), firstScan, tables, secondScan}));
  // 2 bytes of SOI, then the frame and the first scan, put the comment's marker here.
  const auto commentAt = static_cast<std::int64_t>(2 + Frame().size() + firstScan.size());
  // The FLIR offset passes the comment, the tables and the one fill byte. The part starts at its
  // marker, so its length excludes the fill byte, even though that byte leaves too.
  const auto flirAt = commentAt + static_cast<std::int64_t>(comment.size() + tables.size() + 1);
  EXPECT_EQ(cleaned.Removed, (std::vector<TRemovedPart>{{0xFE, "comment", commentAt, std::int64_t(comment.size())},
                                                        {0xE1, "APP1 FLIR", flirAt, std::int64_t(flir.size())},
                                                        {0, "trailer", std::int64_t(file.size() - 4), 4}}));
  // Copying stops before the 4-byte trailer.
  EXPECT_EQ(cleaned.SourceEnd(), std::int64_t(file.size() - 4));
  EXPECT_EQ(HeadCleaningOutcome(file, kEverything), "cleaned");
  // The default cleaning copies them as it copies all of the picture data.
  EXPECT_FALSE(CleanedHead(file, head, {}).CutsPictureData());
}

// A segment between the scans leaves with the fill bytes (0xFF) in front of
// it: the last of them would otherwise meet the scan data behind it, and
// with a byte 0xD9 there make an EOI that ends the picture early, so that
// a second cleaning cut the picture's last scans as a trailer.
TEST(RemoveEverythingBetweenScans, CleaningACleanedFileAgainGivesTheSameBytes) {
  // Each case pairs a rule set with the segment it removes between the two scans.
  struct TCase {
    const char* name;
    TCleaningRules rules;
    Bytes between;
  };
  const TCase cases[] = {
      {"comment, everything", kEverything, CommentSegment("c")},
      {"Exif, by default", {}, ExifSegment(GPSBlock())},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes firstScan = Concat({ScanHeader(), MakeBytes({0x12})});
    const Bytes secondScan = Concat({ScanHeader(), MakeBytes({0x34}), EOI()});
    // Two fill bytes, then the segment, then 0xD9 0x56 as scan data. If the fill bytes stayed,
    // 0xFF followed by 0xD9 would form an EOI once the segment was gone.
    const Bytes file =
        Concat({SOI(), Frame(), firstScan, MakeBytes({0xFF, 0xFF}), c.between, MakeBytes({0xD9, 0x56}), secondScan});
    const TCleanedHead cleaned = CleanedHead(file, WalkJPEGHead(file), c.rules);
    // Both fill bytes leave with the segment, while the 0xD9 0x56 behind it stays.
    EXPECT_EQ(CleanedFile(file, cleaned), Concat({SOI(), Frame(), firstScan, MakeBytes({0xD9, 0x56}), secondScan}));
    EXPECT_EQ(HeadCleaningOutcome(file, c.rules), "cleaned");
  }
}

TEST(RemovedParts, SayWhereEachPartStoodInTheSource) {
  const Bytes comment = CommentSegment("c");
  // JFIFSegment(1, 1) carries a 1 by 1 thumbnail of 3 bytes, at the end of its segment. The file
  // ends in the 4-byte "tail".
  const Bytes file = JPEGWith({JFIFSegment(1, 1), comment}, BytesOf("tail"));
  const TCleanedHead cleaned = CleanedHead(file, WalkJPEGHead(file), kEverything);
  const auto jfifEnd = static_cast<std::int64_t>(2 + JFIFSegment(1, 1).size());
  // Parts are listed in source order: the thumbnail at the 3 bytes before the JFIF segment ends,
  // the comment right behind it, then the trailer. Parts that are not whole segments carry marker
  // 0.
  EXPECT_EQ(cleaned.Removed, (std::vector<TRemovedPart>{{0, "JFIF thumbnail", jfifEnd - 3, 3},
                                                        {0xFE, "comment", jfifEnd, std::int64_t(comment.size())},
                                                        {0, "trailer", std::int64_t(file.size() - 4), 4}}));

  // The default cleaning names the Exif segments it removes.
  const Bytes exif = ExifSegment(GPSBlock());
  // The comment between the two Exif blocks stays under the default rules, so only the two Exif
  // segments are reported.
  const Bytes withExif = JPEGWith({exif, comment, exif});
  const TCleanedHead byDefault = CleanedHead(withExif, WalkJPEGHead(withExif), {});
  // The second Exif block starts after the 2-byte SOI, the first block and the comment.
  const auto second = static_cast<std::int64_t>(2 + exif.size() + comment.size());
  EXPECT_EQ(byDefault.Removed, (std::vector<TRemovedPart>{{0xE1, "Exif", 2, std::int64_t(exif.size())},
                                                          {0xE1, "Exif", second, std::int64_t(exif.size())}}));
}

}  // namespace
}  // namespace vorlanth
