// Filling a container from the APP1 segments of a JPEG stream.
#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "metadata/jpeg/segment_kind.h"
#include "tests/support/exif_block.h"
#include "tests/support/jpeg_bytes.h"
#include "tests/support/xmp_packets.h"

namespace vorlanth {
namespace {

using namespace test;
using enum TExifDataType;
using enum TExifIfdKind;

// The APP1 marker code; the Exif, XMP and other payloads in these tests all travel in APP1
// segments.
constexpr int kAPP1 = 0xE1;

// An Exif block whose IFD0 holds only the camera make.
Bytes ExifWithMake(const char* make) {
  const std::string text = std::string(make) + '\0';
  const auto count = static_cast<std::uint32_t>(text.size());
  TTiffBuilder block(TTiffByteOrder::boLittleEndian);
  // A value of up to four bytes sits inline in its entry; a longer one, such as "First" with its
  // NUL (6 bytes), is stored at offset 26, just past a one-entry directory at 8 in TIFF layout (8
  // + 2 + 12 + 4).
  if (count <= 4) return block.Directory(8, {Inline(0x010F, dtAscii, count, BytesOf(text))}).Block();
  return block.Directory(8, {At(0x010F, dtAscii, count, 26)}).Raw(26, BytesOf(text)).Block();
}

// An XMP segment payload carrying tiff:Make.
Bytes XMPWithMake(const char* make) {
  const std::string packet = PacketText(
      std::string("<rdf:Description rdf:about=\"\" xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\"><tiff:Make>") + make +
      "</tiff:Make></rdf:Description>");
  return Concat({Bytes(XMPHeader.begin(), XMPHeader.end()), BytesOf(packet)});
}

// Returns the tiff:Make text of the container's XMP packet, or an empty string when the TIFF
// schema or its Make property is absent.
std::u16string XMPMake(TExifData& data) {
  TXMPSchema* schema = data.XMPPacket().FindSchema(TXMPSchemaKind::skTIFF);
  if (schema == nullptr) return {};
  TXMPProperty* make = schema->FindProperty("Make");
  return make == nullptr ? std::u16string() : make->ReadValue();
}

// SOI, the given segments, EOI.
Bytes Jpeg(std::initializer_list<Bytes> segments) { return Concat({SOI(), Concat(segments), EOI()}); }

// One container is shared by every Read within a test, so later reads exercise reloading; changes
// counts its change notifications.
class JPEGMetadataReaderTest : public ::testing::Test {
 protected:
  JPEGMetadataReaderTest() {
    data.SetOnChange([this](TObject*) { ++changes; });
  }

  bool Read(const Bytes& jpeg) {
    TMemoryStream stream(jpeg);
    return data.ReadJPEGMetadata(stream);
  }

  TExifData data;
  int changes = 0;
};

TEST_F(JPEGMetadataReaderTest, WithoutAPP1SegmentsNothingIsFound) {
  EXPECT_FALSE(Read(Jpeg({SegmentBytes(0xE0, BytesOf("JFIF")), SegmentBytes(0xDB, Bytes(5, 0))})));
  EXPECT_TRUE(data.IsEmpty());
  EXPECT_TRUE(data.XMPPacket().IsEmpty());
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(data.Modified());
}

// The return value follows the Exif block alone, so the last case finds XMP yet reports false.
// Only the first Exif and the first XMP segment are taken, in whatever order they come, and other
// APP1 payloads are skipped.
TEST_F(JPEGMetadataReaderTest, OnlyTheFirstExifAndTheFirstXMPSegmentAreRead) {
  struct Case {
    const char* name;
    Bytes jpeg;
    std::string exifMake;
    std::u16string xmpMake;
  };
  const Case cases[] = {
      {"second Exif ignored",
       Jpeg({SegmentBytes(kAPP1, ExifWithMake("First")), SegmentBytes(kAPP1, ExifWithMake("Second"))}), "First", u""},
      {"XMP before Exif", Jpeg({SegmentBytes(kAPP1, XMPWithMake("X")), SegmentBytes(kAPP1, ExifWithMake("E"))}), "E",
       u"X"},
      {"other APP1 between",
       Jpeg({SegmentBytes(kAPP1, ExifWithMake("E")), SegmentBytes(kAPP1, BytesOf("Other\0payload")),
             SegmentBytes(kAPP1, XMPWithMake("X"))}),
       "E", u"X"},
      {"second XMP ignored",
       Jpeg({SegmentBytes(kAPP1, XMPWithMake("X1")), SegmentBytes(kAPP1, XMPWithMake("X2")),
             SegmentBytes(kAPP1, ExifWithMake("E"))}),
       "E", u"X1"},
      {"APP1 after the scan unseen",
       Concat({SOI(), SegmentBytes(kAPP1, XMPWithMake("X")), SegmentBytes(0xDA, MakeBytes({1, 0})),
               MakeBytes({0x12, 0x34}), SegmentBytes(kAPP1, ExifWithMake("E")), EOI()}),
       "", u"X"},
  };
  for (const Case& c : cases) {
    // Reset per case; data is reused, so each read must also replace what the previous case
    // loaded.
    changes = 0;
    EXPECT_EQ(Read(c.jpeg), !c.exifMake.empty()) << c.name;
    EXPECT_EQ(data.Sections(ikPrimary).GetStringValue(0x010F), c.exifMake) << c.name;
    EXPECT_EQ(XMPMake(data), c.xmpMake) << c.name;
    EXPECT_EQ(changes, 0) << c.name;
    EXPECT_FALSE(data.Modified()) << c.name;
  }
}

TEST_F(JPEGMetadataReaderTest, OffsetBaseIsTheTIFFHeaderWithinTheFile) {
  const Bytes app0 = SegmentBytes(0xE0, BytesOf("JFIF"));
  ASSERT_TRUE(Read(Jpeg({app0, SegmentBytes(kAPP1, ExifWithMake("E"))})));
  // SOI, APP0, APP1 marker and length, "Exif" 00 00.
  EXPECT_EQ(data.OffsetBase(), static_cast<std::int64_t>(2 + app0.size() + 4 + 6));
}

// IFD0 points to an Exif directory at 100 and chains to an IFD1 at 200, whose entry points to a 16
// by 8 encoded picture at 300, so the first load fills an Exif section and a thumbnail.
TEST_F(JPEGMetadataReaderTest, LoadingAgainLeavesNothingOfTheFirstFile) {
  TTiffBuilder block(TTiffByteOrder::boBigEndian);
  block.Directory(8, {At(0x8769, dtLong, 1, 100)}, 200)
      .Directory(100, {Inline(0x9000, dtUndefined, 4, BytesOf("0230"))})
      .Directory(200, {At(0x0201, dtLong, 1, 300)})
      .Raw(300, EncodedPicture(16, 8));
  ASSERT_TRUE(Read(Jpeg({SegmentBytes(kAPP1, block.Block()), SegmentBytes(kAPP1, XMPWithMake("X"))})));
  ASSERT_NE(data.ExistingThumbnail(), nullptr);
  EXPECT_EQ(data.Thumbnail().Width(), 16);
  EXPECT_EQ(data.Sections(ikExif).Count(), 1);
  // The thumbnail was read inside the loader's bracket: no report.
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(data.Modified());
  EXPECT_FALSE(data.Thumbnail().Modified());

  // The second file holds only IFD0, so the thumbnail, the Exif and thumbnail sections and the XMP
  // packet must all be cleared instead of kept from the first load.
  ASSERT_TRUE(Read(Jpeg({SegmentBytes(kAPP1, ExifWithMake("E"))})));
  EXPECT_EQ(data.ExistingThumbnail(), nullptr);
  EXPECT_EQ(data.Sections(ikExif).Count(), 0);
  EXPECT_EQ(data.Sections(ikThumbnail).Count(), 0);
  EXPECT_TRUE(data.XMPPacket().IsEmpty());
  EXPECT_EQ(data.Sections(ikPrimary).GetStringValue(0x010F), "E");
  EXPECT_EQ(changes, 0);
}

// Each failure must reach the caller while the loader closes its update bracket, reports nothing
// and leaves the container unmodified.
TEST_F(JPEGMetadataReaderTest, FailuresPassWithTheBracketClosedAndNothingReported) {
  // The bytes after the Exif identifier are not a valid TIFF header; this payload drives the first
  // case.
  const Bytes badTiff = Concat({BytesOf(std::string_view("Exif\0\0", 6)), BytesOf("IM*\0\10\0\0\0")});
  struct Case {
    const char* name;
    Bytes jpeg;
    std::function<void(const std::function<void()>&)> expectThrow;
  };
  const Case cases[] = {
      {"bad TIFF header", Jpeg({SegmentBytes(kAPP1, badTiff)}),
       [](const auto& f) { EXPECT_THROW(f(), EInvalidTiffData); }},
      {"not a JPEG", Concat({MakeBytes({0xFF, 0xD9}), SegmentBytes(kAPP1, ExifWithMake("E"))}),
       [](const auto& f) { EXPECT_THROW(f(), EInvalidJPEGHeader); }},
      {"cut segment", Concat({SOI(), MakeBytes({0xFF, 0xE1, 0x10, 0x00, 'E', 'x'})}),
       [](const auto& f) { EXPECT_THROW(f(), EReadError); }},
      {"bad XMP", Jpeg({SegmentBytes(kAPP1, Concat({Bytes(XMPHeader.begin(), XMPHeader.end()), BytesOf("<x:")}))}),
       [](const auto& f) { EXPECT_THROW(f(), EInvalidXMPPacket); }},
  };
  for (const Case& c : cases) {
    // Leaves stale content and a modified flag before each read, so the checks show that the
    // loader reset them.
    data.Sections(ikGps).SetByteValue(0, 0, 2);
    data.SetModified(true);
    changes = 0;
    c.expectThrow([&] { Read(c.jpeg); });
    EXPECT_EQ(changes, 0) << c.name;
    EXPECT_FALSE(data.Modified()) << c.name;
    // One notification from a later edit proves that notifications work again after the failed
    // read.
    data.SetModified(true);
    EXPECT_EQ(changes, 1) << c.name << ": the bracket was left open";
  }
}

}  // namespace
}  // namespace vorlanth
