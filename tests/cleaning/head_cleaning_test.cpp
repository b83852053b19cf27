/*
 * Tests the default head cleaning, which removes Exif blocks, on hand-built JPEG files. A
 * parameterised table gives each source, whether it changes, the whole expected file and the exact
 * notes. Every changed output must walk again, pass CheckCleanedHead against the source's head,
 * and need nothing from a second cleaning. Further tests compare the XMP handling with the picture
 * class's own cleaning (TJpegImageEx after ExifData().Clear(false)), decode a regression file
 * stored behind fill bytes, and give CheckCleanedHead outputs it must refuse, with the exact
 * refusal text.
 */
#include "metadata/cleaning/head_cleaning.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "metadata/cleaning/cleaned_head_check.h"
#include "metadata/core/exceptions.h"
#include "metadata/core/stream_helper.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/jpeg_image_ex.h"
#include "metadata/exif/tag_ids.h"
#include "metadata/jpeg/markers.h"
#include "metadata/jpeg/segment_kind.h"
#include "metadata/xmp/xmp_packet.h"
#include "platform/bitmap.h"
#include "platform/jpeg_image.h"
#include "tests/support/decoded_pixels.h"
#include "tests/support/exif_block.h"
#include "tests/support/head_cleaning_checks.h"
#include "tests/support/jpeg_bytes.h"
#include "tests/support/samples.h"
#include "tests/support/xmp_packets.h"

namespace vorlanth {
namespace {

using namespace test;
using namespace std::literals;
using enum TExifDataType;
// Every Exif block built in this file is little-endian.
constexpr auto kLE = TTiffByteOrder::boLittleEndian;

Bytes APP0() { return SegmentBytes(0xE0, BytesOf("JFIF\0\1\1\0\0\1\0\1\0\0"sv)); }
// The first byte of the frame data is overwritten with the precision, so Frame(0xC1, 12) gives the
// twelve-bit case. The marker picks the frame type, and a height of 0 is used for the DNL case.
Bytes Frame(int marker = 0xC0, int precision = 8, int height = 8) {
  Bytes data = SOFData(8, height);
  data[0] = static_cast<std::uint8_t>(precision);
  return SegmentBytes(marker, data);
}
// A scan header, two data bytes and the EOI, so every file built here ends with its picture.
Bytes Scan() { return Concat({SegmentBytes(0xDA, MakeBytes({1, 1, 0, 0, 0x3F, 0})), MakeBytes({0x12, 0x34}), EOI()}); }
// Uses Block(), unlike the "another pad byte" case further down, which writes its own header ahead
// of Tiff().
Bytes ExifSegment(const TTiffBuilder& tiff) { return SegmentBytes(0xE1, tiff.Block()); }

Bytes ExifWithMake() {
  return ExifSegment(TTiffBuilder(kLE).Directory(8, {Inline(0x010F, dtAscii, 4, BytesOf("Cam\0"sv))}));
}
// One directory with no tags. In the table it stays when alone, and goes when a second block holds
// tags.
Bytes EmptyExif() { return ExifSegment(TTiffBuilder(kLE).Directory(8, {})); }
// Names a first directory at the offset but builds none. 0x7FFFFFF0 is so close to the largest
// signed 32-bit value that adding 16 to it would overflow a 32-bit int.
Bytes ExifWithFirstDirectoryAt(std::uint32_t offset) { return ExifSegment(TTiffBuilder(kLE, offset)); }
// IFD0 without tags, IFD1 naming a thumbnail at the given offset.
Bytes ExifWithThumbnailAt(std::uint32_t offset) {
  // IFD0 at 8 links to IFD1 at 14, which names a 10-byte thumbnail at the given offset. The 10
  // bytes "not a jpeg" at 60 fill it exactly, so offset 60 lies inside the block but is no JPEG,
  // while 5000 lies outside it.
  return ExifSegment(
      TTiffBuilder(kLE)
          .Directory(8, {}, 14)
          .Directory(14, {At(tagids::ThumbnailOffset, dtLong, 1, offset), At(tagids::ThumbnailLength, dtLong, 1, 10)})
          .Raw(60, BytesOf("not a jpeg")));
}

// An APP1 made of XMPHeader followed by the packet text, with no further framing.
Bytes XMPSegment(std::string_view packet) {
  return SegmentBytes(0xE1, Concat({Bytes(XMPHeader.begin(), XMPHeader.end()), BytesOf(packet)}));
}
// The dc:format element is what the XMP test looks for later, through DescribePacket.
std::string GoodPacket() {
  return PacketText(
      "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
      "<dc:format>image/jpeg</dc:format></rdf:Description>");
}
// The wrapper element under a prefix of its own, as valid as x:xmpmeta.
std::string PacketWithXmpPrefixedWrapper() {
  std::string text = GoodPacket();
  // "<x:xmpmeta xmlns:x=" is 19 characters long and "</x:xmpmeta>" is 12; both are replaced whole.
  text.replace(text.find("<x:xmpmeta xmlns:x="), 19, "<xmp:xmpmeta xmlns:xmp=");
  text.replace(text.find("</x:xmpmeta>"), 12, "</xmp:xmpmeta>");
  return text;
}
std::string PacketWithCutClosingInstruction() {
  // The closing instruction lacks its final "?>", so the packet does not parse.
  return "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>" + GoodPacket() + "<?xpacket end=\"w\"";
}
// An APP0 whose length word counts one byte less than it holds.
Bytes ShortAPP0() {
  Bytes segment = APP0();
  // Byte 3 is the low byte of the segment's length word. The segment now claims one byte less than
  // it holds, so its last byte becomes a stray byte after it.
  --segment[3];
  return segment;
}

// The note for a removed unreadable block, with the kind of damage inside the brackets.
std::string Removed(const char* damage) { return "Exif block unreadable ("s + damage + "); removed"; }
const char* const kKept = "XMP packet unreadable; kept as it was";

// One case: the source, whether the cleaning changes it, the expected file (used only when it
// does) and the exact notes in order.
struct TCleaningCase {
  const char* name;
  Bytes file;
  bool changed;
  Bytes expected;  // the whole cleaned file when changed
  std::vector<std::string> notes;
};
void PrintTo(const TCleaningCase& c, std::ostream* out) { *out << c.name; }

class HeadCleaning : public testing::TestWithParam<TCleaningCase> {};

// Unchanged cases stop after the notes: they have no output to check.
TEST_P(HeadCleaning, RemovesEveryExifBlockAndKeepsTheRest) {
  const TCleaningCase& c = GetParam();
  const TJPEGHead head = WalkJPEGHead(c.file);
  const TCleanedHead cleaned = CleanedHead(c.file, head, {});
  EXPECT_EQ(cleaned.Changed, c.changed);
  EXPECT_EQ(cleaned.Notes, c.notes);
  if (!c.changed) return;
  const Bytes output = CleanedFile(c.file, cleaned);
  EXPECT_EQ(output, c.expected);
  const TJPEGHead outputHead = WalkJPEGHead(output);
  EXPECT_NO_THROW(CheckCleanedHead(outputHead, head));
  // Cleaning the output again must change nothing.
  EXPECT_FALSE(CleanedHead(output, outputHead, {}).Changed);
}

// A single zero byte, standing where a segment could start but is no marker.
const Bytes kStray = MakeBytes({0x00});

// The expected files put APP0 first, even when it stood behind the frame. Every damaged block goes
// with a note from Removed(), while an XMP packet that does not parse is kept byte for byte with
// the kKept note. The arithmetic, twelve-bit and DNL-height cases change only by losing their Exif
// block.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadCleaning,
    testing::Values(
        TCleaningCase{"NoExif", Concat({SOI(), APP0(), Frame(), Scan()}), false, {}, {}},
        TCleaningCase{"EmptyReadableBlock", Concat({SOI(), APP0(), EmptyExif(), Frame(), Scan()}), false, {}, {}},
        TCleaningCase{"BlockWithTagsGoesAndAPP0ComesFirst",
                      Concat({SOI(), ExifWithMake(), APP0(), Frame(), Scan()}),
                      true,
                      Concat({SOI(), APP0(), Frame(), Scan()}),
                      {}},
        TCleaningCase{"TwoExifSegmentsBothGo",
                      Concat({SOI(), ExifWithMake(), APP0(), ExifWithMake(), Frame(), Scan()}),
                      true,
                      Concat({SOI(), APP0(), Frame(), Scan()}),
                      {}},
        TCleaningCase{"EmptyBlockGoesWithASecondThatHoldsTags",
                      Concat({SOI(), EmptyExif(), ExifWithMake(), Frame(), Scan()}),
                      true,
                      Concat({SOI(), Frame(), Scan()}),
                      {}},
        TCleaningCase{"ExifBehindAShortAPP0IsFoundAndTheStrayByteStays",
                      Concat({SOI(), ShortAPP0(), ExifWithMake(), Frame(), Scan()}),
                      true,
                      Concat({SOI(), ShortAPP0(), Frame(), Scan()}),
                      {}},
        TCleaningCase{"StrayBytesBeforeAMovedOrRemovedSegmentStayItsFillBytesGo",
                      Concat({SOI(), Frame(), kStray, MakeBytes({0xFF}), APP0(), kStray, MakeBytes({0xFF, 0xFF}),
                              ExifWithMake(), Scan()}),
                      true,
                      Concat({SOI(), APP0(), Frame(), kStray, kStray, Scan()}),
                      {}},
        // Left behind, the fill bytes would make a marker of the stray bytes after the block.
        TCleaningCase{
            "FillBytesBeforeARemovedSegmentGoWithIt",
            Concat({SOI(), MakeBytes({0xFF, 0xFF}), ExifWithMake(), MakeBytes({0x66, 0x3A}), Frame(), Scan()}),
            true,
            Concat({SOI(), MakeBytes({0x66, 0x3A}), Frame(), Scan()}),
            {}},
        TCleaningCase{"FirstDirectoryAt0xFFFF",
                      Concat({SOI(), ExifWithFirstDirectoryAt(0xFFFF), Frame(), Scan()}),
                      true,
                      Concat({SOI(), Frame(), Scan()}),
                      {Removed("its first directory is missing or lies outside the block")}},
        TCleaningCase{"FirstDirectoryAt0x7FFFFFF0",
                      Concat({SOI(), ExifWithFirstDirectoryAt(0x7FFFFFF0), Frame(), Scan()}),
                      true,
                      Concat({SOI(), Frame(), Scan()}),
                      {Removed("its first directory is missing or lies outside the block")}},
        TCleaningCase{"ThumbnailNotAJPEG",
                      Concat({SOI(), ExifWithThumbnailAt(60), Frame(), Scan()}),
                      true,
                      Concat({SOI(), Frame(), Scan()}),
                      {Removed("thumbnail is not a JPEG")}},
        TCleaningCase{"ThumbnailOutsideTheBlock",
                      Concat({SOI(), ExifWithThumbnailAt(5000), Frame(), Scan()}),
                      true,
                      Concat({SOI(), Frame(), Scan()}),
                      {Removed("its thumbnail lies outside the block")}},
        TCleaningCase{"TiffHeaderDamaged",
                      Concat({SOI(), SegmentBytes(0xE1, BytesOf("Exif\0\0XX*\0\x08\0\0\0"sv)), Frame(), Scan()}),
                      true,
                      Concat({SOI(), Frame(), Scan()}),
                      {Removed("its TIFF header is damaged")}},
        // An empty or cut block tells nothing but is no empty one: readers
        // call it malformed. It goes, in plain words.
        TCleaningCase{"EmptyBlockGoes",
                      Concat({SOI(), APP0(), SegmentBytes(0xE1, BytesOf("Exif\0\0"sv)), Frame(), Scan()}),
                      true,
                      Concat({SOI(), APP0(), Frame(), Scan()}),
                      {"Exif block empty; removed"}},
        TCleaningCase{"BlockCutInItsPadByteGoes",
                      Concat({SOI(), SegmentBytes(0xE1, BytesOf("Exif\0"sv)), Frame(), Scan()}),
                      true,
                      Concat({SOI(), Frame(), Scan()}),
                      {"Exif block empty; removed"}},
        TCleaningCase{"BlockCutInItsTiffHeaderGoes",
                      Concat({SOI(), SegmentBytes(0xE1, BytesOf("Exif\0\0II*\0"sv)), Frame(), Scan()}),
                      true,
                      Concat({SOI(), Frame(), Scan()}),
                      {Removed("its TIFF header is cut short")}},
        TCleaningCase{
            "BlockBehindAnotherPadByteGoes",
            Concat({SOI(),
                    SegmentBytes(0xE1, Concat({BytesOf("Exif\0\xFF"sv),
                                               TTiffBuilder(kLE)
                                                   .Directory(8, {Inline(0x010F, dtAscii, 4, BytesOf("Cam\0"sv))})
                                                   .Tiff()})),
                    Frame(), Scan()}),
            true,
            Concat({SOI(), Frame(), Scan()}),
            {}},
        TCleaningCase{"XMPThatDoesNotParseStaysByteForByte",
                      Concat({SOI(), ExifWithMake(), XMPSegment("<x:xmpmeta"), Frame(), Scan()}),
                      true,
                      Concat({SOI(), XMPSegment("<x:xmpmeta"), Frame(), Scan()}),
                      {kKept}},
        TCleaningCase{"XMPWithACutClosingInstructionStaysByteForByte",
                      Concat({SOI(), ExifWithMake(), XMPSegment(PacketWithCutClosingInstruction()), Frame(), Scan()}),
                      true,
                      Concat({SOI(), XMPSegment(PacketWithCutClosingInstruction()), Frame(), Scan()}),
                      {kKept}},
        TCleaningCase{"ArithmeticCoded",
                      Concat({SOI(), ExifWithMake(), Frame(0xC9), Scan()}),
                      true,
                      Concat({SOI(), Frame(0xC9), Scan()}),
                      {}},
        TCleaningCase{"TwelveBit",
                      Concat({SOI(), ExifWithMake(), Frame(0xC1, 12), Scan()}),
                      true,
                      Concat({SOI(), Frame(0xC1, 12), Scan()}),
                      {}},
        // The height comes after the first scan, in a DNL segment.
        TCleaningCase{
            "HeightInADNLSegment",
            Concat({SOI(), ExifWithMake(), Frame(0xC0, 8, 0), Scan(), SegmentBytes(0xDC, MakeBytes({0, 8})), EOI()}),
            true,
            Concat({SOI(), Frame(0xC0, 8, 0), Scan(), SegmentBytes(0xDC, MakeBytes({0, 8})), EOI()}),
            {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the corpus version, this one catches nothing, so a refusal by the picture class fails the
// test.
Bytes CleanedByPicture(const Bytes& source) {
  TJpegImageEx image;
  TMemoryStream in(source);
  image.LoadFromStream(in);
  image.ExifData().Clear(false);
  TMemoryStream out;
  image.SaveToStream(out);
  return out.ReleaseBytes();
}

// The default cleaning of a whole file in memory, the counterpart of CleanedByPicture.
Bytes CleanedByHead(const Bytes& source) {
  const TJPEGHead head = WalkJPEGHead(source);
  return CleanedFile(source, CleanedHead(source, head, {}));
}

TEST(HeadCleaningXMP, AReadablePacketIsWrittenAnewBehindTheAPP0AsThePictureClassWritesIt) {
  // The encoded picture starts with its own APP0, which comes first once cleaned.
  const Bytes picture = EncodedPicture(8, 8);
  // Bytes 0 and 1 are the SOI and byte 2 is 0xFF, so byte 3 is the marker of the picture's first
  // segment.
  ASSERT_EQ(picture[3], JPEGMarker::APP0);
  const Bytes source =
      Concat({SOI(), ExifWithMake(), XMPSegment(GoodPacket()), Bytes(picture.begin() + 2, picture.end())});
  const Bytes cleaned = CleanedByHead(source);
  // The packet must be rewritten exactly as the picture class writes it, byte for byte.
  EXPECT_EQ(cleaned, CleanedByPicture(source));

  const TJPEGHead head = WalkJPEGHead(cleaned);
  ASSERT_GE(head.Segments.size(), 2u);
  EXPECT_EQ(head.Segments[0].Marker, JPEGMarker::APP0);
  EXPECT_EQ(head.Segments[1].Marker, JPEGMarker::APP1);
  TXMPPacket packet;
  // DataOf yields the segment's data, copied into a stream for the packet reader.
  TMemoryStream data(Bytes(head.DataOf(head.Segments[1]).begin(), head.DataOf(head.Segments[1]).end()));
  packet.LoadFromStream(data);
  EXPECT_TRUE(packet.HasSegmentHeader());
  EXPECT_NE(DescribePacket(packet).find("format"), std::string::npos);
  int xmpSegments = 0;
  // The rewritten packet is the output's only XMP segment.
  for (const auto& segment : head.Segments) xmpSegments += segment.Identity.Kind == TSegmentKind::skXMP;
  EXPECT_EQ(xmpSegments, 1);
}

TEST(HeadCleaningXMP, APacketWhoseWrapperHasAnotherPrefixIsReadAndWrittenAnew) {
  const Bytes picture = EncodedPicture(8, 8);
  const Bytes source = Concat(
      {SOI(), ExifWithMake(), XMPSegment(PacketWithXmpPrefixedWrapper()), Bytes(picture.begin() + 2, picture.end())});
  const TCleanedHead cleaned = CleanedHead(source, WalkJPEGHead(source), {});
  // No notes means the packet was read, not kept as unreadable.
  EXPECT_EQ(cleaned.Notes, std::vector<std::string>{});
  EXPECT_EQ(CleanedFile(source, cleaned), CleanedByPicture(source));
}

// A photo whose first segment stands behind 94 fill bytes, kept among the
// regression inputs: its cleaned file shows the photo's own picture.
TEST(HeadCleaningFillBytes, ThePhotoBehindFillBytesAfterSOIComesOutReadable) {
  // The regression file and the bundled sample must both decode to the same pixels as the cleaned
  // output.
  const Bytes source = ReadFile(
      (std::filesystem::path(VORLANTH_REGRESSIONS_DIR) / "head_cleaning_fuzz-94-fill-bytes-after-soi.jpg").string());
  const Bytes photo = ReadFile(SamplePath("gps_thumbnail_xmp.jpg"));
  const TJPEGHead head = WalkJPEGHead(source);
  const TCleanedHead cleaned = CleanedHead(source, head, {});
  ASSERT_TRUE(cleaned.Changed);
  const Bytes output = CleanedFile(source, cleaned);
  const TJPEGHead outputHead = WalkJPEGHead(output);
  EXPECT_NO_THROW(CheckCleanedHead(outputHead, head));
  EXPECT_FALSE(CleanedHead(output, outputHead, {}).Changed);
  const TBitmap expected = Decoded(photo);
  // Makes sure the comparison is not between two empty bitmaps.
  EXPECT_GT(expected.Width(), 0);
  EXPECT_TRUE(SamePixels(Decoded(output), expected));
  EXPECT_TRUE(SamePixels(Decoded(source), expected));
}

// One output to check against a fixed source head; an empty refusal means the check must pass.
struct TCheckCase {
  const char* name;
  Bytes output;
  std::string refusal;  // empty: passes
};
void PrintTo(const TCheckCase& c, std::ostream* out) { *out << c.name; }

class CleanedHeadCheck : public testing::TestWithParam<TCheckCase> {};

TEST_P(CleanedHeadCheck, RefusesExifLeftAndAnyOtherFrameHeader) {
  const TCheckCase& c = GetParam();
  // The one source every case is checked against: an Exif block, then an 8-bit frame of height 8,
  // then the scan.
  const TJPEGHead source = WalkJPEGHead(Concat({SOI(), ExifWithMake(), Frame(), Scan()}));
  const TJPEGHead output = WalkJPEGHead(c.output);
  if (c.refusal.empty()) {
    EXPECT_NO_THROW(CheckCleanedHead(output, source));
    return;
  }
  try {
    CheckCleanedHead(output, source);
    // Reached only when the check returns without throwing.
    ADD_FAILURE() << "no refusal";
  } catch (const EJPEGStructureError& e) {
    EXPECT_EQ(e.Message(), "the cleaned file failed its check: " + c.refusal);
  }
}

// Even an Exif block with no tags counts as left. A height of 9 or a different frame marker counts
// as another frame header.
INSTANTIATE_TEST_SUITE_P(Cases, CleanedHeadCheck,
                         testing::Values(TCheckCase{"Clean", Concat({SOI(), APP0(), Frame(), Scan()}), ""},
                                         TCheckCase{"ExifLeft", Concat({SOI(), Frame(), EmptyExif(), Scan()}),
                                                    "it still holds an Exif block"},
                                         TCheckCase{"OtherFrameBytes", Concat({SOI(), Frame(0xC0, 8, 9), Scan()}),
                                                    "its frame header is not the original's"},
                                         TCheckCase{"OtherFrameMarker", Concat({SOI(), Frame(0xC2), Scan()}),
                                                    "its frame header is not the original's"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlanth
