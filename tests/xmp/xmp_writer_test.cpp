/*
 * Checks what TXMPPacket::SaveToStream writes. It writes the segment header when the packet has
 * one, then the kept document without the whitespace that separated its nodes: xpacket
 * instructions, comments, foreign elements and attribute properties all stay. Text is UTF-8 with
 * markup characters escaped, and one space follows the document. A packet with no loaded document
 * writes a fixed empty packet. Writing starts at the stream's current position.
 */
#include <gtest/gtest.h>

#include "metadata/jpeg/segment_kind.h"
#include "metadata/xmp/xmp_packet.h"
#include "tests/support/needs_corpus.h"
#include "tests/support/xmp_packets.h"
#include "tests/support/xmp_payload_scan.h"

namespace vorlanth {
namespace {

using test::BytesOf;
using test::LoadPacket;
using test::PacketText;
using test::SavedText;

const std::string kHeaderText(XMPHeader.begin(), XMPHeader.end());

// What a packet without a loaded document saves, before the trailing space.
constexpr const char* kEmptyPacketDocument =
    "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"/>"
    "</x:xmpmeta>\n"
    "<?xpacket end='w'?>\n";

TEST(XMPWriter, ANewPacketWritesTheEmptyPacketAndASpace) {
  TXMPPacket packet;
  // The header appears only once the flag is set.
  EXPECT_EQ(SavedText(packet), std::string(kEmptyPacketDocument) + " ");
  packet.SetHasSegmentHeader(true);
  EXPECT_EQ(SavedText(packet), kHeaderText + kEmptyPacketDocument + " ");
}

TEST(XMPWriter, AppendsAtTheStreamPosition) {
  TXMPPacket packet;
  TMemoryStream stream(BytesOf("before"));
  // Position 6 is the end of "before", so the packet is appended and nothing is overwritten.
  stream.SetPosition(6);
  packet.SaveToStream(stream);
  const std::string text(stream.Bytes().begin(), stream.Bytes().end());
  EXPECT_EQ(text, "before" + std::string(kEmptyPacketDocument) + " ");
}

TEST(XMPWriter, WritesBackWhatItReadWithoutTheWhitespaceBetweenNodes) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string input = "<?xpacket begin=\"" + bom +
                            "\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                            "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\" x:xmptk=\"toolkit\">\n"
                            " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                            "  <!-- a comment -->\n"
                            "  <rdf:Description rdf:about=\"uuid:1\" xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\"\n"
                            "    tiff:Model=\"attribute form\">\n"
                            "   <?app instruction?>\n"
                            "   <tiff:Make>Canon &amp; Co</tiff:Make>\n"
                            "   <o:Other xmlns:o=\"urn:other\"><o:Deep>kept</o:Deep></o:Other>\n"
                            "  </rdf:Description>\n"
                            " </rdf:RDF>\n"
                            "</x:xmpmeta>\n" +
                            std::string(2048, ' ') + "\n<?xpacket end=\"w\"?>";
  TXMPPacket packet;
  TMemoryStream stream(test::Concat({BytesOf(kHeaderText), BytesOf(input)}));
  packet.LoadFromStream(stream);
  // The BOM and double quotes of the xpacket instructions survive, as do the line breaks after the
  // begin instruction and after xmpmeta. Indents, the line break inside the Description tag and
  // the 2048 spaces of padding are dropped. Namespace declarations move ahead of other attributes,
  // and &amp; is escaped again.
  EXPECT_EQ(SavedText(packet),
            kHeaderText + "<?xpacket begin=\"" + bom +
                "\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\" x:xmptk=\"toolkit\">"
                "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><!-- a comment -->"
                "<rdf:Description xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\" rdf:about=\"uuid:1\" "
                "tiff:Model=\"attribute form\"><?app instruction?><tiff:Make>Canon &amp; Co</tiff:Make>"
                "<o:Other xmlns:o=\"urn:other\"><o:Deep>kept</o:Deep></o:Other></rdf:Description></rdf:RDF>"
                "</x:xmpmeta>\n<?xpacket end=\"w\"?>\n ");
}

TEST(XMPWriter, ABarePacketIsWrittenWithoutHeader) {
  TXMPPacket packet;
  LoadPacket(packet, PacketText(""));
  // Nothing absent from the loaded text is added: no header and no xpacket instructions, only the
  // document, a line break and the space.
  EXPECT_EQ(SavedText(packet),
            "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"/>"
            "</x:xmpmeta>\n ");
}

TEST(XMPWriter, TextOutsideASCIIAndMarkupCharactersRoundTrip) {
  TXMPPacket packet;
  packet.UpdateProperty(TXMPSchemaKind::skDublinCore, "source", TXMPPropertyForm::pfSimple,
                        u"\u65E5\u672C <&> \"quoted\" \U0001F600");
  const std::string text = SavedText(packet);
  // The UTF-16 input is written as UTF-8, the surrogate pair becoming four bytes. The characters
  // <, & and > are escaped in text; quotes are not.
  EXPECT_NE(text.find("<dc:source>\xE6\x97\xA5\xE6\x9C\xAC &lt;&amp;&gt; \"quoted\" \xF0\x9F\x98\x80</dc:source>"),
            std::string::npos)
      << text;
  TXMPPacket reloaded;
  LoadPacket(reloaded, text);
  EXPECT_EQ(reloaded.Schemas(0).Properties(0).ReadValue(), u"\u65E5\u672C <&> \"quoted\" \U0001F600");
}

TEST(XMPWriter, BlueSquareKeepsItsInstructionsAndAttributeProperties) {
  VORLANTH_NEEDS_CORPUS();
  const auto payload = test::ScanForXMPPayload(test::ReadFile(test::CorpusPath("xmp/BlueSquare.jpg")));
  ASSERT_TRUE(payload);
  TXMPPacket packet;
  TMemoryStream input(*payload);
  packet.LoadFromStream(input);
  const std::string text = SavedText(packet);
  // rfind from position 0 checks that the text starts with the header and the begin instruction
  // carrying the BOM.
  EXPECT_EQ(text.rfind(kHeaderText + "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n", 0), 0u);
  EXPECT_TRUE(text.ends_with("</x:xmpmeta>\n<?xpacket end=\"w\"?>\n ")) << text.substr(text.size() - 40);
  // Attribute properties, including one on a nested element, must survive the round trip.
  for (const char* kept : {"tiff:Orientation=\"1\"", "xap:CreatorTool=\"Adobe Photoshop CS2 Macintosh\"",
                           "<xapMM:DerivedFrom stRef:instanceID=\"uuid:9A3B7F4F214211DAB6308A7391270C13\""}) {
    EXPECT_NE(text.find(kept), std::string::npos) << kept;
  }
  EXPECT_EQ(text.find("  "), std::string::npos);  // the filler is gone
}

}  // namespace
}  // namespace vorlanth
