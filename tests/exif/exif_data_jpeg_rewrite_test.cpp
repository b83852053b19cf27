/*
 * Checks that RewriteJPEG copies a JPEG while swapping in the container's current metadata. Each
 * test loads the source with ReadJPEGMetadata, edits the container, rewinds the source and
 * rewrites it into a destination stream. Expected outputs are built from the same segment helpers,
 * so every case shows which segments are dropped, moved to the front or left in place. Further
 * tests check that the Exif sub-IFD's pixel size is refreshed from the first usable frame header,
 * that a longer destination is truncated, and that a failed rewrite leaves the destination's
 * earlier bytes alone.
 */
#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "metadata/jpeg/markers.h"
#include "metadata/jpeg/segment_kind.h"
#include "tests/support/exif_block.h"
#include "tests/support/jpeg_bytes.h"
#include "tests/support/xmp_packets.h"

namespace vorlanth {
namespace {

using namespace test;
using enum TExifDataType;
using namespace std::literals;

// A little-endian TIFF block whose IFD at offset 8 holds tag 0x0112 as one short of value 1. The
// dimensions test below looks for this tag to prove that the Exif block survived.
Bytes ExifPayload() {
  return TTiffBuilder(TTiffByteOrder::boLittleEndian)
      .Directory(8, {Inline(0x0112, dtShort, 1, MakeBytes({1, 0}))})
      .Block();
}

// The XMP header bytes followed by the packet text. Together they make the APP1 payload that the
// reader recognises as XMP.
Bytes XMPPayload(std::string_view rdfContent) {
  return Concat({Bytes(XMPHeader.begin(), XMPHeader.end()), BytesOf(PacketText(rdfContent))});
}

// The property here is a child element. The attribute-only packet tested at 106 is the contrasting
// case.
const std::string kDescription =
    "<rdf:Description rdf:about=\"\" xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\"><tiff:Make>Canon</tiff:Make>"
    "</rdf:Description>";

Bytes App0() { return SegmentBytes(0xE0, BytesOf("JFIF\0\1\1"sv)); }
// Exif and XMP share marker 0xE1, so the rewriter can only tell them apart by payload.
Bytes Exif() { return SegmentBytes(0xE1, ExifPayload()); }
Bytes XMP() { return SegmentBytes(0xE1, XMPPayload(kDescription)); }
// An APP1 with neither an Exif nor an XMP header. Every case expects it to stay where it was.
Bytes OtherApp1() { return SegmentBytes(0xE1, BytesOf("Vendor block")); }
// Everything from the quantisation table to the end: it must come out untouched.
Bytes ImageSegments() {
  // DQT, a 16 x 8 SOF0, DHT and SOS, followed by entropy-coded bytes that include the stuffed pair
  // 0xFF 0x00, and then EOI.
  return Concat({SegmentBytes(0xDB, Bytes(65, 7)), SegmentBytes(0xC0, SOFData(16, 8)), SegmentBytes(0xC4, Bytes(20, 3)),
                 SegmentBytes(0xDA, Bytes(10, 1)), MakeBytes({0x12, 0xFF, 0x00, 0x34}), EOI()});
}

// Loads the JPEG's metadata, lets edit change the container, and rewrites.
Bytes Rewrite(const Bytes& jpeg, const std::function<void(TExifData&)>& edit, Bytes destination = {}) {
  TMemoryStream source(jpeg);
  TExifData data;
  data.ReadJPEGMetadata(source);
  edit(data);
  // ReadJPEGMetadata left the position past the segments it read, and RewriteJPEG reads the source
  // again from the start.
  source.SetPosition(0);
  // Bytes that are already in the destination let the truncation and failure tests see stale
  // content.
  TMemoryStream dest(std::move(destination));
  data.RewriteJPEG(source, dest);
  return dest.Bytes();
}

// Clear(false) keeps the XMP packet, and Clear(true) empties it as well, as the test at 365 shows.
void ClearExif(TExifData& data) { data.Clear(false); }
void ClearAll(TExifData& data) { data.Clear(true); }

// An APP1 segment holding what persist saves.
Bytes App1Of(IStreamPersist& persist) {
  // Expected segments come from the object's own SaveToStream, so the tests do not depend on
  // hand-written bytes.
  TMemoryStream data;
  persist.SaveToStream(data);
  return SegmentBytes(0xE1, data.Bytes());
}

// The XMP segment as the packet writes it anew after loading it.
Bytes RewrittenXMP(std::string_view rdfContent) {
  // Loading and saving through TXMPPacket gives the packet's own re-serialisation, which can
  // differ from the source text.
  TXMPPacket packet;
  TMemoryStream payload(XMPPayload(rdfContent));
  packet.LoadFromStream(payload);
  return App1Of(packet);
}

TEST(RewriteJPEG, ClearedExifLeavesAPP0NewXMPAndTheImageUntouched) {
  struct Case {
    const char* name;
    Bytes source;
    std::function<void(TExifData&)> edit;
    Bytes expected;
  };
  // For the fill-byte case: SOI, FF FF, Exif, FF, APP0, 42, FF, OtherApp1 becomes SOI, APP0, 42,
  // FF, OtherApp1. The dropped Exif and the moved APP0 each lose the fill bytes in front of them.
  // In the second-segment case, only the first Exif and the first XMP are replaced, and the
  // rewritten XMP goes right after SOI.
  const Case cases[] = {
      {"Exif and XMP, XMP kept", Concat({SOI(), App0(), Exif(), XMP(), ImageSegments()}), ClearExif,
       Concat({SOI(), App0(), RewrittenXMP(kDescription), ImageSegments()})},
      {"both emptied", Concat({SOI(), App0(), Exif(), XMP(), ImageSegments()}), ClearAll,
       Concat({SOI(), App0(), ImageSegments()})},
      {"APP0 after the APP1 segments moves to the front",
       Concat({SOI(), Exif(), App0(), SegmentBytes(0xE2, BytesOf("ICC")), App0(), ImageSegments()}), ClearExif,
       Concat({SOI(), App0(), App0(), SegmentBytes(0xE2, BytesOf("ICC")), ImageSegments()})},
      {"second Exif and XMP segments and other APP1 stay",
       Concat({SOI(), Exif(), OtherApp1(), XMP(), Exif(), XMP(), ImageSegments()}), ClearExif,
       Concat({SOI(), RewrittenXMP(kDescription), OtherApp1(), Exif(), XMP(), ImageSegments()})},
      {"bytes after EOI are copied", Concat({SOI(), Exif(), ImageSegments(), BytesOf("trailer")}), ClearExif,
       Concat({SOI(), ImageSegments(), BytesOf("trailer")})},
      {"nothing but EOI after the last listed segment", Concat({SOI(), App0(), Exif(), EOI()}), ClearExif,
       Concat({SOI(), App0(), EOI()})},
      // Fill bytes left behind would turn the stray byte after them into a
      // marker; fill bytes of a segment that stays stay with it.
      {"fill bytes go with the segments that move or go",
       Concat({SOI(), MakeBytes({0xFF, 0xFF}), Exif(), MakeBytes({0xFF}), App0(), MakeBytes({0x42}), MakeBytes({0xFF}),
               OtherApp1(), ImageSegments()}),
       ClearExif, Concat({SOI(), App0(), MakeBytes({0x42, 0xFF}), OtherApp1(), ImageSegments()})},
  };
  // The case name labels any mismatch.
  for (const auto& c : cases) EXPECT_EQ(Rewrite(c.source, c.edit), c.expected) << c.name;
}

// A description with no child elements must not count as an empty packet. Otherwise the XMP
// segment would be dropped.
TEST(RewriteJPEG, KeepsAPacketWhosePropertiesAreAllAttributes) {
  const std::string attributesOnly =
      "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:CreatorTool=\"Camera\"/>";
  const Bytes source = Concat({SOI(), Exif(), SegmentBytes(0xE1, XMPPayload(attributesOnly)), ImageSegments()});
  const Bytes output = Rewrite(source, ClearExif);
  EXPECT_EQ(output, Concat({SOI(), RewrittenXMP(attributesOnly), ImageSegments()}));
  // Searching the whole output as text confirms that the attribute's literal form survived.
  const std::string text(output.begin(), output.end());
  EXPECT_NE(text.find("xmp:CreatorTool=\"Camera\""), std::string::npos);
}

// An Exif segment whose sub-IFD says the picture is 100 x 100.
Bytes ExifWithDimensions() {
  // Built through the setters and saved, so the sub-IFD carries 100 x 100. Any case whose frame
  // header is not read keeps these values.
  TExifData data;
  data.SetExifImageWidth(100);
  data.SetExifImageHeight(100);
  return App1Of(data);
}

TEST(RewriteJPEG, RefreshesPixelDimensionsFromTheFirstUsableFrameHeader) {
  struct Case {
    const char* name;
    Bytes frames;
    std::uint32_t width, height;
  };
  // 0xC9 is skipped and the size stays 100. The 5-byte 0xC1 payload is too short to read, so the
  // 0xC3 after it gives 300 x 200. With two readable headers, the first one (320 x 240) wins.
  const Case cases[] = {
      {"baseline", SegmentBytes(0xC0, SOFData(640, 480)), 640, 480},
      {"progressive", SegmentBytes(0xC2, SOFData(1024, 768)), 1024, 768},
      {"arithmetic coding is not a frame header we read", SegmentBytes(0xC9, SOFData(640, 480)), 100, 100},
      {"a 5-byte header is passed over",
       Concat({SegmentBytes(0xC1, MakeBytes({8, 0, 9, 0, 9})), SegmentBytes(0xC3, SOFData(300, 200))}), 300, 200},
      {"the first of two headers counts",
       Concat({SegmentBytes(0xC0, SOFData(320, 240)), SegmentBytes(0xC2, SOFData(9, 9))}), 320, 240},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes source = Concat({SOI(), ExifWithDimensions(), c.frames, SegmentBytes(0xDA, Bytes(4, 1)), EOI()});
    TMemoryStream in(source);
    TExifData data;
    data.ReadJPEGMetadata(in);
    in.SetPosition(0);
    TMemoryStream out;
    data.RewriteJPEG(in, out);
    // RewriteJPEG updates the container itself, not just the bytes it writes.
    EXPECT_EQ(data.ExifImageWidth(), c.width);
    EXPECT_EQ(data.ExifImageHeight(), c.height);

    // The output is read back from the start to prove that the written Exif block carries the same
    // size.
    out.SetPosition(0);
    TExifData written;
    written.ReadJPEGMetadata(out);
    EXPECT_EQ(written.ExifImageWidth(), c.width);
    EXPECT_EQ(written.ExifImageHeight(), c.height);
  }
}

// No size tags are added even though SOF0 says 640 x 480. The check on 0x0112 confirms that the
// Exif block itself was written.
TEST(RewriteJPEG, DimensionsStayAbsentWhenTheExifHasNone) {
  const Bytes source = Concat({SOI(), Exif(), SegmentBytes(0xC0, SOFData(640, 480)), EOI()});
  TExifData written;
  TMemoryStream out(Rewrite(source, [](TExifData&) {}));
  written.ReadJPEGMetadata(out);
  const TExifSection& exif = written.Sections(TExifIfdKind::ikExif);
  EXPECT_EQ(exif.Find(0xA002), nullptr);
  EXPECT_EQ(exif.Find(0xA003), nullptr);
  EXPECT_NE(written.Sections(TExifIfdKind::ikPrimary).Find(0x0112), nullptr);
}

// The 5000 0xEE bytes are longer than the output, and none of them may remain after it.
TEST(RewriteJPEG, CutsALongerDestinationToWhatItWrote) {
  const Bytes source = Concat({SOI(), Exif(), ImageSegments()});
  EXPECT_EQ(Rewrite(source, ClearExif, Bytes(5000, 0xEE)), Concat({SOI(), ImageSegments()}));
}

// Every case starts the destination with "earlier" and expects it to be unchanged after the throw.
TEST(RewriteJPEG, FailuresWriteNothing) {
  struct Case {
    const char* name;
    Bytes source;
    std::function<void(TExifData&)> edit;
    std::function<void(const std::function<void()>&)> expectThrow;
  };
  // One wrapper per exception type, so each case names what it expects.
  const auto invalidHeader = [](const std::function<void()>& f) { EXPECT_THROW(f(), EInvalidJPEGHeader); };
  const auto readError = [](const std::function<void()>& f) { EXPECT_THROW(f(), EReadError); };
  const auto tooLarge = [](const std::function<void()>& f) { EXPECT_THROW(f(), EJPEGSegmentTooLarge); };
  // "cut inside a segment" declares an APP1 length of 0x1000 (4096) but supplies only two bytes.
  // "no SOI" starts with the EOI marker FF D9.
  const Case cases[] = {
      {"no SOI", Concat({MakeBytes({0xFF, 0xD9}), Exif()}), ClearExif, invalidHeader},
      {"cut inside a segment", Concat({SOI(), App0(), MakeBytes({0xFF, 0xE1, 0x10, 0x00, 1, 2})}), ClearExif,
       readError},
      {"XMP packet too large for one segment", Concat({SOI(), XMP(), ImageSegments()}),
       [](TExifData& data) {
         // 70000 UTF-16 characters cannot fit under a segment's 16-bit length field.
         data.XMPPacket().UpdateProperty(TXMPUpdatePolicy::upAddOrUpdate, TXMPSchemaKind::skDublinCore, "rights",
                                         TXMPPropertyForm::pfSimple, std::u16string(70000, u'x'));
       },
       tooLarge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMemoryStream source(c.source);
    TExifData data;
    // The other sources would make ReadJPEGMetadata throw, so for them the failure is left to
    // RewriteJPEG with an empty container.
    if (c.name == std::string_view("XMP packet too large for one segment")) data.ReadJPEGMetadata(source);
    c.edit(data);
    source.SetPosition(0);
    TMemoryStream dest(BytesOf("earlier"));
    c.expectThrow([&] { data.RewriteJPEG(source, dest); });
    EXPECT_EQ(dest.Bytes(), BytesOf("earlier"));
  }
}

}  // namespace
}  // namespace vorlanth
