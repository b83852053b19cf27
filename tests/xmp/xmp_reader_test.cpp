/*
 * Checks how TXMPPacket::LoadFromStream reads a packet. It covers an optional segment header taken
 * only when XMPHeader matches in full, reading from the stream's position to its end, locating the
 * wrapper by namespace and the first rdf:RDF inside it, and which description children become
 * properties. A refused input raises EInvalidXMPPacket with a fixed message and leaves the packet
 * without content, even content loaded earlier. The stream is still read to its end. The last
 * tests load packets with a DOCTYPE: an external entity is kept as an unexpanded reference, while
 * deeply nested internal entities make the packet invalid.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "metadata/core/exceptions.h"
#include "metadata/jpeg/segment_kind.h"
#include "metadata/xmp/xmp_packet.h"
#include "platform/file_stream.h"
#include "tests/support/xmp_packets.h"

namespace vorlanth {
namespace {

using test::Bytes;
using test::BytesOf;
using test::Concat;
using test::ElementText;
using test::LoadPacket;
using test::PacketText;
using test::SavedText;

// The header as bytes, so it can be concatenated in front of packet text.
const Bytes kHeader(XMPHeader.begin(), XMPHeader.end());

// A whole packet with one TIFF Make property; valid loads are checked by reading that value back.
std::string TiffPacket() {
  return PacketText(
      "<rdf:Description xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\"><tiff:Make>Canon</tiff:Make>"
      "</rdf:Description>");
}

// Passes only if loading throws EInvalidXMPPacket with exactly this message and the packet then
// holds no TIFF schema and reports empty.
void ExpectInvalidPacket(TXMPPacket& packet, TStream& stream) {
  try {
    packet.LoadFromStream(stream);
    ADD_FAILURE() << "no EInvalidXMPPacket";
  } catch (const EInvalidXMPPacket& e) {
    EXPECT_STREQ(e.what(), "XMP packet is not valid");
  }
  EXPECT_TRUE(packet.IsEmpty());
  EXPECT_EQ(packet.FindSchema(TXMPSchemaKind::skTIFF), nullptr);
}

TEST(XMPReader, TakesTheSegmentHeaderOnlyWhenAll29BytesMatch) {
  struct Case {
    const char* name;
    Bytes input;
    bool hasHeader;
    bool valid;
  };
  Bytes wrongTerminator = kHeader;
  // Changing only the last header byte makes the header unrecognised, so those bytes stay in front
  // of the packet text and the load fails.
  wrongTerminator.back() = 'X';
  // The header flag follows the header alone: "header only" sets it yet fails for lack of a
  // packet. An XML declaration before the packet is accepted. Short and empty inputs are refused
  // without a header.
  const Case cases[] = {
      {"header and packet", Concat({kHeader, BytesOf(TiffPacket())}), true, true},
      {"bare packet", BytesOf(TiffPacket()), false, true},
      {"declaration first", BytesOf("<?xml version=\"1.0\"?>" + TiffPacket()), false, true},
      {"header without its zero byte", Concat({wrongTerminator, BytesOf(TiffPacket())}), false, false},
      {"header only", kHeader, true, false},
      {"fewer than 29 bytes", BytesOf("<a/>"), false, false},
      {"empty", {}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TXMPPacket packet;
    TMemoryStream stream(c.input);
    if (c.valid) {
      packet.LoadFromStream(stream);
      EXPECT_EQ(packet.FindSchema(TXMPSchemaKind::skTIFF)->Properties(0).ReadValue(), u"Canon");
    } else {
      ExpectInvalidPacket(packet, stream);
    }
    // The flag is set even when the text after the header is refused.
    EXPECT_EQ(packet.HasSegmentHeader(), c.hasHeader);
    // Every case, valid or not, leaves the stream at its end.
    EXPECT_EQ(stream.Position(), stream.Size());
  }
}

TEST(XMPReader, ReadsFromTheStreamPositionToItsEnd) {
  TMemoryStream stream(Concat({BytesOf("JUNK"), kHeader, BytesOf(TiffPacket())}));
  // Position 4 skips "JUNK", so the header must be matched at the current position, not at byte 0.
  stream.SetPosition(4);
  TXMPPacket packet;
  packet.LoadFromStream(stream);
  EXPECT_TRUE(packet.HasSegmentHeader());
  EXPECT_EQ(packet.SchemaCount(), 1);
  EXPECT_EQ(stream.Position(), stream.Size());
}

TEST(XMPReader, ReadsAFileStreamLikeAMemoryStream) {
  const auto path = std::filesystem::temp_directory_path() / "vorlanth_xmp_reader_test.xmp";
  {
    // Each stream sits in its own scope, so the writer is closed before the reader opens the same
    // path.
    TFileStream file(path.string(), TFileMode::fmCreate);
    file.WriteBuffer(Concat({kHeader, BytesOf(TiffPacket())}));
  }
  TXMPPacket packet;
  {
    TFileStream file(path.string(), TFileMode::fmOpenRead);
    packet.LoadFromStream(file);
  }
  std::filesystem::remove(path);
  EXPECT_TRUE(packet.HasSegmentHeader());
  EXPECT_EQ(packet.FindSchema(TXMPSchemaKind::skTIFF)->Properties(0).ReadValue(), u"Canon");
}

TEST(XMPReader, RefusesDocumentsWithoutWrapperOrRDFElement) {
  const std::string rdf = "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"/>";
  // Refused in turn: malformed XML, text that is not XML, a wrapper without rdf:RDF, rdf:RDF
  // without a wrapper, and a wrapper in another namespace or with an upper-case name. Also refused
  // are an RDF element in the right namespace under a prefix other than rdf, and rdf:RDF nested
  // below a direct child of the wrapper.
  const std::string cases[] = {
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"",  // malformed
      "not xml at all",
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>",
      rdf,
      "<x:xmpmeta xmlns:x=\"urn:not-meta\">" + rdf + "</x:xmpmeta>",
      "<x:XMPMETA xmlns:x=\"adobe:ns:meta/\">" + rdf + "</x:XMPMETA>",
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><R:RDF xmlns:R=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"/>"
      "</x:xmpmeta>",
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><x:wrapped>" + rdf + "</x:wrapped></x:xmpmeta>",
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(text);
    TXMPPacket packet;
    // A valid packet is loaded first so each case shows that a failed load drops it.
    LoadPacket(packet, TiffPacket());
    TMemoryStream stream(BytesOf(text));
    ExpectInvalidPacket(packet, stream);
    // Without a document, saving falls back to the empty packet.
    EXPECT_NE(SavedText(packet).find("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"), std::string::npos);
  }
}

// The root's prefix is the writer's: exiftool and Adobe's toolkit read these alike.
TEST(XMPReader, KnowsTheWrapperByItsNamespaceWhateverItsPrefix) {
  for (const std::string prefix : {"x", "a", "meta", "xmp"}) {
    SCOPED_TRACE(prefix);
    std::string text = TiffPacket();
    // 19 is the length of "<x:xmpmeta xmlns:x=" and 12 that of "</x:xmpmeta>", so only the root's
    // prefix changes.
    text.replace(text.find("<x:xmpmeta xmlns:x="), 19, "<" + prefix + ":xmpmeta xmlns:" + prefix + "=");
    text.replace(text.find("</x:xmpmeta>"), 12, "</" + prefix + ":xmpmeta>");
    TXMPPacket packet;
    LoadPacket(packet, text);
    ASSERT_EQ(packet.SchemaCount(), 1);
    EXPECT_EQ(packet.Schemas(0).Kind(), TXMPSchemaKind::skTIFF);
    EXPECT_NE(SavedText(packet).find("<tiff:Make>Canon</tiff:Make>"), std::string::npos);
  }
}

TEST(XMPReader, FindsWrapperAndRDFElementAmongOtherNodes) {
  TXMPPacket packet;
  // The wrapper here is named xapmeta. An xpacket instruction, comments and a foreign element
  // before rdf:RDF are passed over, and only the first rdf:RDF is read.
  LoadPacket(packet,
             "<?xpacket begin=''?><!--c--><x:xapmeta xmlns:x=\"adobe:ns:meta/\"><!--c--><o:other xmlns:o=\"urn:o\"/>"
             "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
             "xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\"><tiff:Make>A</tiff:Make></rdf:Description></rdf:RDF>"
             "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
             "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:format>B</dc:format></rdf:Description></rdf:RDF>"
             "</x:xapmeta>");
  ASSERT_EQ(packet.SchemaCount(), 1);
  EXPECT_EQ(packet.Schemas(0).Kind(), TXMPSchemaKind::skTIFF);
  // The second RDF element is left as it was.
  EXPECT_NE(SavedText(packet).find("<dc:format>B</dc:format>"), std::string::npos);
}

TEST(XMPReader, TakesOnlyNamespacedElementsOfDescriptionsAsProperties) {
  TXMPPacket packet;
  // Only namespaced child elements of a description become properties. The attribute Model, the
  // comment, the text and the element without a namespace are skipped, as is Orientation, whose
  // parent is a Bag rather than a description. RDF:DESCRIPTION with the RDF URI in upper case
  // still counts, so Software is taken.
  LoadPacket(packet, PacketText("<rdf:Description xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\" tiff:Model=\"attr\">"
                                "<!--c-->text<plain>no namespace</plain><tiff:Make>A</tiff:Make></rdf:Description>"
                                "<rdf:Bag><tiff:Orientation xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\">1"
                                "</tiff:Orientation></rdf:Bag>"
                                "<RDF:DESCRIPTION xmlns:RDF=\"HTTP://WWW.W3.ORG/1999/02/22-RDF-SYNTAX-NS#\" "
                                "xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\"><tiff:Software>B</tiff:Software>"
                                "</RDF:DESCRIPTION>"));
  ASSERT_EQ(packet.SchemaCount(), 1);
  TXMPSchema& tiff = packet.Schemas(0);
  ASSERT_EQ(tiff.PropertyCount(), 2);
  EXPECT_EQ(tiff.Properties(0).Name(), u"Make");
  EXPECT_EQ(tiff.Properties(1).Name(), u"Software");
}

TEST(XMPReader, DescriptionsWithOnlyAttributePropertiesGiveAnEmptyPacket) {
  TXMPPacket packet;
  LoadPacket(packet, PacketText("<rdf:Description rdf:about=\"\" xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\" "
                                "tiff:Make=\"Canon\"/>"));
  // Attribute properties are not modelled, so the packet reads as empty, yet saving keeps the
  // attribute in the document.
  EXPECT_TRUE(packet.IsEmpty());
  EXPECT_NE(SavedText(packet).find("tiff:Make=\"Canon\""), std::string::npos);
}

TEST(XMPReader, LaterNamespacesMarkTheirDescriptionWithTheFirstAboutValue) {
  TXMPPacket packet;
  LoadPacket(packet,
             PacketText("<rdf:Description><dc:creator xmlns:dc=\"http://purl.org/dc/elements/1.1/\">me</dc:creator>"
                        "</rdf:Description><rdf:Description><tiff:Make xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\">"
                        "A</tiff:Make></rdf:Description>"));
  // The first description has no rdf:about and stays without one; the second, holding a later
  // namespace, gets rdf:about with the empty value. Each description also gains a declaration of
  // its schema's prefix even though its property element declares one too.
  EXPECT_EQ(ElementText(SavedText(packet), "rdf:RDF"),
            "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
            "<rdf:Description xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
            "<dc:creator xmlns:dc=\"http://purl.org/dc/elements/1.1/\">me</dc:creator></rdf:Description>"
            "<rdf:Description xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\" rdf:about=\"\">"
            "<tiff:Make xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\">A</tiff:Make></rdf:Description></rdf:RDF>");
}

TEST(XMPReader, ANamespaceMetInSeveralDescriptionsKeepsItsFirstOne) {
  TXMPPacket packet;
  LoadPacket(packet, PacketText("<rdf:Description xmlns:exif=\"http://ns.adobe.com/exif/1.0/\"><exif:Flash>1"
                                "</exif:Flash></rdf:Description><rdf:Description "
                                "xmlns:exif=\"http://ns.adobe.com/exif/1.0/\"><exif:Fired>True</exif:Fired>"
                                "</rdf:Description>"));
  TXMPSchema& exif = packet.Schemas(0);
  // Both descriptions supply properties to the one Exif schema.
  ASSERT_EQ(exif.PropertyCount(), 2);
  exif.AddProperty("Mode");
  // A property added later goes into the first description, after Flash.
  EXPECT_NE(SavedText(packet).find("<exif:Flash>1</exif:Flash><exif:Mode/></rdf:Description>"), std::string::npos);
}

TEST(XMPReader, PacketsThatKeepRDFAboutFromBeingSetAreInvalid) {
  // The descriptions use another prefix for RDF, and "rdf" means something else.
  const std::string text =
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"urn:not-rdf\" "
      "xmlns:RDF=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><RDF:Description xmlns:a=\"urn:a\"><a:P>1</a:P>"
      "</RDF:Description><RDF:Description xmlns:b=\"urn:b\"><b:P>2</b:P></RDF:Description></rdf:RDF></x:xmpmeta>";
  TXMPPacket packet;
  TMemoryStream stream(BytesOf(text));
  // Two namespaces in separate descriptions need rdf:about on the second, which this binding of
  // rdf rules out, so the whole load fails.
  ExpectInvalidPacket(packet, stream);
}

// ---- hostile packets ----

TEST(XMPReader, AnExternalEntityIsNotExpanded) {
  const auto secret = std::filesystem::temp_directory_path() / "vorlanth_xmp_secret.txt";
  std::ofstream(secret) << "TOP-SECRET-CONTENT";
  // The DOCTYPE declares an external entity naming the temporary file, and Make holds only a
  // reference to it.
  const std::string text = "<!DOCTYPE x:xmpmeta [<!ENTITY xxe SYSTEM \"file://" + secret.string() + "\">]>" +
                           PacketText(
                               "<rdf:Description xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\">"
                               "<tiff:Make>&xxe;</tiff:Make></rdf:Description>");
  TXMPPacket packet;
  LoadPacket(packet, text);
  // The file is removed as soon as loading is done, before any check can stop the test.
  std::filesystem::remove(secret);
  // Make has no value, so ReadValue returns the fallback.
  EXPECT_EQ(packet.Schemas(0).Properties(0).ReadValue(u"none"), u"none");
  const std::string saved = SavedText(packet);
  EXPECT_EQ(saved.find("TOP-SECRET"), std::string::npos);
  // The file's content never reaches the saved text; the reference is written back as it was read.
  EXPECT_NE(saved.find("<tiff:Make>&xxe;</tiff:Make>"), std::string::npos);
}

TEST(XMPReader, ABillionLaughsPacketIsInvalid) {
  std::string text = "<!DOCTYPE x:xmpmeta [<!ENTITY l0 \"lol\">";
  // l0 is "lol" and each of l1 to l9 holds ten references to the level below, so l9 would stand
  // for 10^9 copies, or 3×10^9 characters.
  for (int level = 1; level <= 9; ++level) {
    text += "<!ENTITY l" + std::to_string(level) + " \"";
    for (int i = 0; i < 10; ++i) text += "&l" + std::to_string(level - 1) + ";";
    text += "\">";
  }
  text += "]>" + PacketText(
                     "<rdf:Description xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\"><tiff:Make>&l9;"
                     "</tiff:Make></rdf:Description>");
  TXMPPacket packet;
  TMemoryStream stream(BytesOf(text));
  ExpectInvalidPacket(packet, stream);
}

}  // namespace
}  // namespace vorlanth
