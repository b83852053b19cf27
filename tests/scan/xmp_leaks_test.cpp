// The findings of XMP packets in every form a property takes, and of
// extended XMP put together from its pieces.
#include <gtest/gtest.h>

#include "metadata/scan/printable_text.h"
#include "tests/support/leak_findings.h"
#include "tests/support/metadata_segments.h"
#include "tests/support/xmp_packets.h"

namespace vorlanth {
namespace {

using namespace test;
using namespace std::string_literals;
using enum TLeakClass;

// Wraps the parts in one rdf:Description with an empty rdf:about. Namespaces and attributes are
// joined straight after it, so each must begin with a space. Empty content still gives an open and
// a close tag.
std::string Description(const std::string& namespaces, const std::string& attributes, const std::string& content) {
  return "<rdf:Description rdf:about=''" + namespaces + attributes + ">" + content + "</rdf:Description>";
}

// Attributes are reported in written order, with GPS values kept as written. tiff:Orientation
// gives no finding.
TEST(LeakScanXMP, PropertiesWrittenAsAttributesAreFound) {
  const std::string packet = PacketText(Description(
      " xmlns:exif='http://ns.adobe.com/exif/1.0/' xmlns:tiff='http://ns.adobe.com/tiff/1.0/'",
      " exif:GPSLatitude='48,8.5N' exif:GPSLongitude='2,20.1E' tiff:Orientation='1' tiff:Make='Olympus'", ""));
  EXPECT_EQ(ScanBytes(JPEGWith({XMPSegment(packet)})).Findings,
            (std::vector<TLeakFinding>{{lcLocation, "XMP", "exif:GPSLatitude", "48,8.5N"},
                                       {lcLocation, "XMP", "exif:GPSLongitude", "2,20.1E"},
                                       {lcDevice, "XMP", "tiff:Make", "Olympus"}}));
}

TEST(LeakScanXMP, StructsArraysAndResourcesAreWalkedToTheirValues) {
  // Each namespace string begins with a space, as Description requires.
  const std::string namespaces =
      " xmlns:dc='http://purl.org/dc/elements/1.1/'"
      " xmlns:Iptc4xmpCore='http://iptc.org/std/Iptc4xmpCore/1.0/xmlns/'"
      " xmlns:Iptc4xmpExt='http://iptc.org/std/Iptc4xmpExt/2008-02-29/'"
      " xmlns:xmpMM='http://ns.adobe.com/xap/1.0/mm/'"
      " xmlns:stEvt='http://ns.adobe.com/xap/1.0/sType/ResourceEvent#'"
      " xmlns:exif='http://ns.adobe.com/exif/1.0/' xmlns:xmp='http://ns.adobe.com/xap/1.0/'"
      " xmlns:crs='http://ns.adobe.com/camera-raw-settings/1.0/'"
      " xmlns:drone-dji='http://www.dji.com/drone-dji/1.0/' xmlns:vendor='urn:vendor'";
  // A one-item Seq gives its item, a Bag joins its items with "; ", and an Alt gives its x-default
  // item. A struct, whether rdf:parseType='Resource' or a nested rdf:Description, is named by its
  // path joined with "/", and array levels are left out of the path.
  const std::string content =
      "<dc:creator><rdf:Seq><rdf:li>Jane Roe</rdf:li></rdf:Seq></dc:creator>"
      "<dc:subject><rdf:Bag><rdf:li>beach</rdf:li><rdf:li>family</rdf:li></rdf:Bag></dc:subject>"
      "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>Holiday</rdf:li></rdf:Alt></dc:title>"
      "<Iptc4xmpCore:CreatorContactInfo rdf:parseType='Resource'>"
      "<Iptc4xmpCore:CiEmailWork>jane@example.org</Iptc4xmpCore:CiEmailWork></Iptc4xmpCore:CreatorContactInfo>"
      "<Iptc4xmpExt:LocationShown><rdf:Bag><rdf:li><rdf:Description Iptc4xmpExt:City='Lyon'/></rdf:li>"
      "</rdf:Bag></Iptc4xmpExt:LocationShown>"
      "<xmpMM:History><rdf:Seq><rdf:li stEvt:action='saved' stEvt:instanceID='xmp.iid:1'/>"
      "<rdf:li rdf:parseType='Resource'><stEvt:action>converted</stEvt:action></rdf:li></rdf:Seq></xmpMM:History>"
      "<exif:Flash rdf:parseType='Resource'><exif:Fired>False</exif:Fired></exif:Flash>"
      "<crs:Exposure2012>+0.5</crs:Exposure2012>"
      "<xmp:CreatorTool rdf:resource='urn:tool'/>"
      "<dc:rights><rdf:Alt><rdf:li><rdf:Description><rdf:value>(c) Jane</rdf:value></rdf:Description></rdf:li>"
      "</rdf:Alt></dc:rights>"
      "<drone-dji:GpsLatitude>45.1</drone-dji:GpsLatitude>"
      "<vendor:Note>hello</vendor:Note>";
  // In the history, stEvt:action gives no finding while the instance ID is an identifier. The
  // Flash fields and crs:Exposure2012 give none. rdf:resource supplies the URI as the value, and
  // rdf:value supplies the rights text. An unknown vendor property falls into text.
  EXPECT_EQ(ScanBytes(JPEGWith({XMPSegment(PacketText(Description(namespaces, "", content)))})).Findings,
            (std::vector<TLeakFinding>{
                {lcPerson, "XMP", "dc:creator", "Jane Roe"},
                {lcText, "XMP", "dc:subject", "beach; family"},
                {lcText, "XMP", "dc:title", "Holiday"},
                {lcPerson, "XMP", "Iptc4xmpCore:CreatorContactInfo/Iptc4xmpCore:CiEmailWork", "jane@example.org"},
                {lcLocation, "XMP", "Iptc4xmpExt:LocationShown/Iptc4xmpExt:City", "Lyon"},
                {lcIdentifier, "XMP", "xmpMM:History/stEvt:instanceID", "xmp.iid:1"},
                {lcDevice, "XMP", "xmp:CreatorTool", "urn:tool"},
                {lcPerson, "XMP", "dc:rights", "(c) Jane"},
                {lcLocation, "XMP", "drone-dji:GpsLatitude", "45.1"},
                {lcText, "XMP", "vendor:Note", "hello"},
            }));
}

TEST(LeakScanXMP, ARootRDFElementAndSeveralDescriptionsAreRead) {
  // No x:xmpmeta wraps this rdf:RDF, and the dc:format attribute gives no finding. The same
  // property in two Descriptions ends up as one finding, with the values joined by "; ".
  const std::string packet =
      "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>" +
      Description(" xmlns:dc='http://purl.org/dc/elements/1.1/'", " dc:format='image/jpeg'",
                  "<dc:creator>A</dc:creator>") +
      Description(" xmlns:dc='http://purl.org/dc/elements/1.1/'", "", "<dc:creator>B</dc:creator>") + "</rdf:RDF>";
  EXPECT_EQ(ScanBytes(JPEGWith({XMPSegment(packet)})).Findings,
            (std::vector<TLeakFinding>{{lcPerson, "XMP", "dc:creator", "A; B"}}));
}

TEST(LeakScanXMP, DeepNestingEndsInOneShortFinding) {
  // One hundred levels of an unknown property, with "x" at the bottom.
  std::string nested = "x";
  for (int depth = 0; depth < 100; ++depth) nested = "<vendor:level>" + nested + "</vendor:level>";
  const TLeakReport report =
      ScanBytes(JPEGWith({XMPSegment(PacketText(Description(" xmlns:vendor='urn:vendor'", "", nested)))}));
  // Past the depth limit the walk stops with a single finding rather than one per level. Its name
  // is the path so far, cut at twice the value limit: 2 * MaxValueCharacters characters plus
  // "...".
  ASSERT_EQ(report.Findings.size(), 1u);
  EXPECT_EQ(report.Findings[0].Value, "nested too deep");
  EXPECT_TRUE(report.Findings[0].Name.starts_with("vendor:level/vendor:level/"));
  EXPECT_EQ(report.Findings[0].Name.size(), 2 * MaxValueCharacters + 3);  // cut, with "..."
}

TEST(LeakScanXMP, APacketThatDoesNotParseIsAFinding) {
  // An unclosed rdf:RDF, an xmpmeta with no RDF and an empty packet each give one text finding.
  // Its value is the packet's byte count, ByteCountText(0) for the empty one.
  for (const std::string& packet : {std::string("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF"),
                                    std::string("<x:xmpmeta xmlns:x='adobe:ns:meta/'/>"), std::string()}) {
    SCOPED_TRACE(packet);
    EXPECT_EQ(ScanBytes(JPEGWith({XMPSegment(packet)})).Findings,
              (std::vector<TLeakFinding>{
                  {lcText, "XMP", "unreadable XMP packet", ByteCountText(static_cast<long long>(packet.size()))}}));
  }
}

// The 32-character GUID shared by all the extended pieces of one packet.
constexpr std::string_view kGUID = "0123456789ABCDEF0123456789ABCDEF";

// The GImage:Data attribute is classed as a picture; this packet is the one split into extended
// pieces.
std::string ExtendedPacket() {
  return PacketText(Description(" xmlns:GImage='http://ns.google.com/photos/1.0/image/'",
                                " GImage:Mime='image/jpeg' GImage:Data='/9j/4AAQSkZJRgABAQAAAQABAAD'", ""));
}

TEST(LeakScanXMP, ExtendedXMPIsPutTogetherFromPiecesInAnyOrder) {
  const std::string packet = ExtendedPacket();
  // Pieces of packet.size() / 3 + 1 bytes make three, with the last shorter; a 300-byte packet
  // gives 101, 101 and 98.
  const auto pieces = ExtendedXMPSegments(kGUID, packet, packet.size() / 3 + 1);
  ASSERT_EQ(pieces.size(), 3u);
  // The pieces are stored last, first, middle, so each must be placed by its offset. The first
  // listed segment holds the last piece but still has the kind "extended XMP".
  const TLeakReport report = ScanBytes(JPEGWith({pieces[2], pieces[0], pieces[1]}));
  EXPECT_EQ(Found(report), (std::vector<TFound>{{lcPicture, "extended XMP", "GImage:Data"}}));
  EXPECT_EQ(report.Segments[0].Kind, "extended XMP");
}

TEST(LeakScanXMP, ExtendedXMPWithAMissingOrStrayPieceIsReported) {
  const std::string packet = ExtendedPacket();
  const auto pieces = ExtendedXMPSegments(kGUID, packet, packet.size() / 3 + 1);
  // The full length every piece carries, used both in the incomplete message and to place the
  // stray piece.
  const auto fullLength = static_cast<std::uint32_t>(packet.size());
  // An incomplete packet is reported by its full byte count and its GUID.
  const std::string incomplete = ByteCountText(fullLength) + ", " + std::string(kGUID);
  struct Case {
    const char* what;
    std::vector<Bytes> segments;
    std::vector<TLeakFinding> expected;
  };
  // With a piece missing, only the incomplete finding remains. A two-byte piece at fullLength - 1
  // ends one byte past the packet and is reported, yet the three good pieces are still put
  // together. The cut header is the 34-character signature plus NUL plus "ABC", 38 bytes, short of
  // a 32-character GUID. Its explicit length keeps the string_view from stopping at the NUL.
  const Case cases[] = {
      {"a piece missing", {pieces[0], pieces[2]}, {{lcText, "extended XMP", "incomplete extended XMP", incomplete}}},
      {"a piece past the full length",
       {pieces[0], pieces[1], pieces[2], ExtendedXMPSegment(kGUID, fullLength, fullLength - 1, BytesOf("xy"))},
       {{lcText, "extended XMP", "damaged extended XMP piece", "outside its packet " + std::string(kGUID)},
        {lcPicture, "extended XMP", "GImage:Data", "/9j/4AAQSkZJRgABAQAAAQABAAD"}}},
      {"a header cut off",
       {SegmentBytes(0xE1, BytesOf(std::string_view("http://ns.adobe.com/xmp/extension/\0ABC", 38)))},
       {{lcText, "extended XMP", "damaged extended XMP piece", "header cut off"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file is built by hand from SOI, the segments and PictureData, with no XMP packet of its
    // own.
    Bytes file = SOI();
    for (const Bytes& segment : c.segments) file = Concat({file, segment});
    EXPECT_EQ(ScanBytes(Concat({file, PictureData()})).Findings, c.expected);
  }
}

// The namespaces of the Exif mapping are read alike whatever property stands
// in which (writers mix them up), in any case; Darwin Core keeps a
// specimen's place, finder and date; a word of the name tells the rest.
TEST(LeakScanXMP, PropertiesAreClassedAsAReaderReadsThem) {
  struct Case {
    const char* prefix;
    const char* namespaceURI;
    const char* element;  // the property, with its fields when it is a struct
    TLeakClass expected;
  };
  // Properties of the Exif mapping are classed alike in the tiff, exif, exifEX and aux namespaces;
  // for example, tiff:DateTimeOriginal is time and exif:Make is device. The Darwin Core cases
  // class place fields, including a struct's, as location, recordedBy as person, eventDate as
  // time, catalogNumber as identifier, and scientificName as text. The last case is a location
  // only through the word in its field's name.
  const Case cases[] = {
      {"tiff", "http://ns.adobe.com/tiff/1.0/", "<tiff:Artist>v</tiff:Artist>", lcPerson},
      {"tiff", "http://ns.adobe.com/tiff/1.0/", "<tiff:Copyright>v</tiff:Copyright>", lcPerson},
      {"tiff", "http://ns.adobe.com/tiff/1.0/", "<tiff:Model>v</tiff:Model>", lcDevice},
      {"tiff", "http://ns.adobe.com/tiff/1.0/", "<tiff:Software>v</tiff:Software>", lcDevice},
      {"tiff", "http://ns.adobe.com/tiff/1.0/", "<tiff:DateTimeOriginal>v</tiff:DateTimeOriginal>", lcTime},
      {"exif", "http://ns.adobe.com/exif/1.0/", "<exif:Make>v</exif:Make>", lcDevice},
      {"exif", "http://ns.adobe.com/exif/1.0/", "<exif:Artist>v</exif:Artist>", lcPerson},
      {"exif", "http://ns.adobe.com/exif/1.0/", "<exif:GPSDestLatitude>v</exif:GPSDestLatitude>", lcLocation},
      {"exif", "http://ns.adobe.com/exif/1.0/", "<exif:GPSTimeStamp>v</exif:GPSTimeStamp>", lcTime},
      {"exif", "http://ns.adobe.com/exif/1.0/", "<exif:DateTime>v</exif:DateTime>", lcTime},
      {"exif", "http://ns.adobe.com/exif/1.0/", "<exif:SubsecTime>v</exif:SubsecTime>", lcTime},
      {"exif", "http://ns.adobe.com/exif/1.0/", "<exif:SerialNumber>v</exif:SerialNumber>", lcDevice},
      {"exifEX", "http://cipa.jp/exif/1.0/", "<exifEX:BodySerialNumber>v</exifEX:BodySerialNumber>", lcDevice},
      {"exifEX", "http://cipa.jp/exif/1.0/", "<exifEX:CameraOwnerName>v</exifEX:CameraOwnerName>", lcPerson},
      {"aux", "http://ns.adobe.com/exif/1.0/aux/", "<aux:SerialNumber>v</aux:SerialNumber>", lcDevice},
      {"aux", "http://ns.adobe.com/exif/1.0/aux/", "<aux:LensSerialNumber>v</aux:LensSerialNumber>", lcDevice},
      {"dwc", "http://rs.tdwg.org/dwc/terms/", "<dwc:decimalLatitude>v</dwc:decimalLatitude>", lcLocation},
      {"dwc", "http://rs.tdwg.org/dwc/terms/", "<dwc:decimalLongitude>v</dwc:decimalLongitude>", lcLocation},
      {"dwc", "http://rs.tdwg.org/dwc/terms/", "<dwc:country>v</dwc:country>", lcLocation},
      {"dwc", "http://rs.tdwg.org/dwc/terms/", "<dwc:locality>v</dwc:locality>", lcLocation},
      {"dwc", "http://rs.tdwg.org/dwc/terms/",
       "<dwc:Location rdf:parseType='Resource'><dwc:stateProvince>v</dwc:stateProvince></dwc:Location>", lcLocation},
      {"dwc", "http://rs.tdwg.org/dwc/terms/", "<dwc:recordedBy>v</dwc:recordedBy>", lcPerson},
      {"dwc", "http://rs.tdwg.org/dwc/terms/", "<dwc:eventDate>v</dwc:eventDate>", lcTime},
      {"dwc", "http://rs.tdwg.org/dwc/terms/", "<dwc:catalogNumber>v</dwc:catalogNumber>", lcIdentifier},
      {"dwc", "http://rs.tdwg.org/dwc/terms/", "<dwc:scientificName>v</dwc:scientificName>", lcText},
      {"v", "urn:vendor", "<v:Info rdf:parseType='Resource'><v:GpsLatitude>v</v:GpsLatitude></v:Info>", lcLocation},
  };
  // Each case must give exactly one finding with value "v", so a struct reports its leaf value
  // alone. The class name goes into the failure message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    // The "s literal makes the first operand a std::string, so the char pointers after it are
    // joined by std::string's operator+.
    const std::string namespaces = " xmlns:"s + c.prefix + "='" + c.namespaceURI + "'";
    const TLeakReport report = ScanBytes(JPEGWith({XMPSegment(PacketText(Description(namespaces, "", c.element)))}));
    ASSERT_EQ(report.Findings.size(), 1u);
    EXPECT_EQ(report.Findings[0].Class, c.expected) << LeakClassName(report.Findings[0].Class);
    EXPECT_EQ(report.Findings[0].Value, "v");
  }
}

TEST(LeakScanXMP, APacketWhoseRootHasAnotherPrefixIsRead) {
  // A packet with one device property, whose root element is then renamed below.
  std::string packet = PacketText(
      Description(" xmlns:xmp='http://ns.adobe.com/xap/1.0/'", "", "<xmp:CreatorTool>Tool 1</xmp:CreatorTool>"));
  // "<x:xmpmeta xmlns:x=" is 19 characters and "</x:xmpmeta>" is 12, so each replace swaps only
  // the prefix text. The namespace value after "=" stays as PacketText wrote it. If PacketText
  // wrote either text differently, find would return npos and replace would throw
  // std::out_of_range.
  packet.replace(packet.find("<x:xmpmeta xmlns:x="), 19, "<meta:xmpmeta xmlns:meta=");
  packet.replace(packet.find("</x:xmpmeta>"), 12, "</meta:xmpmeta>");
  // With the root renamed to meta:xmpmeta, the packet is still read and gives the same finding.
  EXPECT_EQ(ScanBytes(JPEGWith({XMPSegment(packet)})).Findings,
            (std::vector<TLeakFinding>{{lcDevice, "XMP", "xmp:CreatorTool", "Tool 1"}}));
}

}  // namespace
}  // namespace vorlanth
