/*
 * Drives TXMPPacket::UpdateProperty and its relatives against small TIFF packets, then compares
 * the content of rdf:RDF in the saved text. Each TUpdateCase gives a policy, the TIFF properties
 * to load (none means nothing is loaded), an update and the expected markup. RunUpdateCases runs
 * the cases one by one, each on a new packet under a trace of its name. The cases cover which
 * policy creates, overwrites or removes, how values are trimmed, how simple TIFF properties keep a
 * lower-case twin in step, and how date-times take an offset from a caller-supplied function.
 */
#include <gtest/gtest.h>

#include <functional>

#include "metadata/xmp/xmp_packet.h"
#include "tests/support/xmp_packets.h"

namespace vorlanth {
namespace {

using test::ElementText;
using test::LoadPacket;
using test::PacketText;
using test::SavedText;

using P = TXMPUpdatePolicy;
constexpr auto skTIFF = TXMPSchemaKind::skTIFF;
constexpr auto pfSimple = TXMPPropertyForm::pfSimple;

// Used to load cases. A saved description writes xmlns:tiff before rdf:about, so expected texts
// build their own opening tag instead of reusing this one.
const std::string kTiffDescription = "<rdf:Description rdf:about=\"\" xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\">";
// The same description as serialised once its last property is gone.
const std::string kEmptyTiff = "<rdf:Description xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\" rdf:about=\"\"/>";

struct TUpdateCase {
  const char* name;
  P policy;
  std::string properties;  // of the TIFF description; empty: a packet without any schema
  // Runs on the loaded packet after its policy has been set.
  std::function<void(TXMPPacket&)> update;
  std::string expected;  // the content of rdf:RDF afterwards
};

// What rdf:RDF holds in the serialised packet.
std::string RDFContent(TXMPPacket& packet) {
  const std::string rdf = ElementText(SavedText(packet), "rdf:RDF");
  // An rdf:RDF with no children saves as a self-closing element, which counts as empty content.
  if (rdf.ends_with("/>")) return {};
  // The first '>' closes the opening tag, whose only attribute value holds none. The closing tag's
  // length is cut from the end, so "<rdf:RDF ...>X</rdf:RDF>" leaves X.
  const std::size_t start = rdf.find('>') + 1;
  return rdf.substr(start, rdf.size() - start - std::string_view("</rdf:RDF>").size());
}

void RunUpdateCases(std::span<const TUpdateCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TXMPPacket packet;
    // An empty properties string leaves the packet without any schema, not with an empty TIFF
    // description.
    if (!c.properties.empty()) LoadPacket(packet, PacketText(kTiffDescription + c.properties + "</rdf:Description>"));
    // The policy is set after loading, so it governs only the update.
    packet.SetUpdatePolicy(c.policy);
    c.update(packet);
    EXPECT_EQ(RDFContent(packet), c.expected);
  }
}

// Captures by value because the update runs after this call returns. The overload without a policy
// follows the packet's policy; the twin tests below show it applies the TIFF twin rule, which the
// explicit-policy overload does not.
std::function<void(TXMPPacket&)> Update(std::string name, std::u16string value, TXMPPropertyForm form = pfSimple) {
  return [=](TXMPPacket& packet) { packet.UpdateProperty(skTIFF, name, form, value); };
}

TEST(XMPPacketUpdates, PoliciesDecideWhatIsCreatedWrittenOrRemoved) {
  const std::string make = "<tiff:Make>Old</tiff:Make>";
  const std::string tiff = "<rdf:Description xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\" rdf:about=\"\">";
  // upUpdateExisting creates neither a schema nor a property. upRemove removes the property even
  // when a value is given, as does an empty value under either writing policy. The now-empty
  // description stays. Trailing blanks and controls are cut but a leading blank stays, so " Canon
  // \t\r\n" writes " Canon", and all blanks write empty text instead of removing. With an array
  // form, "a;b" becomes two Seq items.
  const TUpdateCase cases[] = {
      {"add a schema", P::upAddOrUpdate, "", Update("Make", u"Canon"),
       tiff + "<tiff:Make>Canon</tiff:Make></rdf:Description>"},
      {"no schema, existing only", P::upUpdateExisting, "", Update("Make", u"Canon"), ""},
      {"no property, existing only", P::upUpdateExisting, make, Update("Model", u"X"),
       tiff + make + "</rdf:Description>"},
      {"add a property", P::upAddOrUpdate, make, Update("Model", u"X"),
       tiff + make + "<tiff:Model>X</tiff:Model></rdf:Description>"},
      {"existing property, existing only", P::upUpdateExisting, make, Update("Make", u"Canon"),
       tiff + "<tiff:Make>Canon</tiff:Make></rdf:Description>"},
      {"remove policy", P::upRemove, make, Update("Make", u"Canon"), kEmptyTiff},
      {"empty value", P::upAddOrUpdate, make, Update("Make", u""), kEmptyTiff},
      {"empty value, existing only", P::upUpdateExisting, make, Update("Make", u""), kEmptyTiff},
      {"trailing blanks and controls are cut", P::upAddOrUpdate, make, Update("Make", u" Canon \t\r\n"),
       tiff + "<tiff:Make> Canon</tiff:Make></rdf:Description>"},
      {"only blanks write the empty text", P::upAddOrUpdate, make, Update("Make", u"   "),
       tiff + "<tiff:Make></tiff:Make></rdf:Description>"},
      {"form set before the value", P::upAddOrUpdate, make, Update("Make", u"a;b", TXMPPropertyForm::pfOrderedArray),
       tiff + "<tiff:Make><rdf:Seq><rdf:li>a</rdf:li><rdf:li>b</rdf:li></rdf:Seq></tiff:Make></rdf:Description>"},
      {"integer", P::upAddOrUpdate, make, [](TXMPPacket& p) { p.UpdateProperty(skTIFF, "Orientation", -6); },
       tiff + make + "<tiff:Orientation>-6</tiff:Orientation></rdf:Description>"},
      {"remove properties", P::upAddOrUpdate, make + "<tiff:Model>X</tiff:Model><tiff:Software>S</tiff:Software>",
       [](TXMPPacket& p) {
         // Missing is not present and is passed over; only Make and Software go.
         p.RemoveProperties(skTIFF, {"Make", "Software", "Missing"});
       },
       tiff + "<tiff:Model>X</tiff:Model></rdf:Description>"},
      {"explicit policy", P::upUpdateExisting, make,
       [](TXMPPacket& p) { p.UpdateProperty(P::upAddOrUpdate, skTIFF, "Model", pfSimple, u"X"); },
       tiff + make + "<tiff:Model>X</tiff:Model></rdf:Description>"},
  };
  RunUpdateCases(cases);
}

TEST(XMPPacketUpdates, ANewSchemaGetsADescriptionWithAboutAndDeclaration) {
  TXMPPacket packet;
  // Each new schema gets its own description declaring its preferred prefix, with an empty
  // rdf:about because no other schema holds one to copy.
  packet.UpdateProperty(TXMPSchemaKind::skExif, "ExifVersion", pfSimple, u"0230");
  packet.UpdateProperty(TXMPSchemaKind::skDublinCore, "format", pfSimple, u"image/jpeg");
  EXPECT_EQ(RDFContent(packet),
            "<rdf:Description xmlns:exif=\"http://ns.adobe.com/exif/1.0/\" rdf:about=\"\">"
            "<exif:ExifVersion>0230</exif:ExifVersion></rdf:Description>"
            "<rdf:Description xmlns:dc=\"http://purl.org/dc/elements/1.1/\" rdf:about=\"\">"
            "<dc:format>image/jpeg</dc:format></rdf:Description>");
}

TEST(XMPPacketUpdates, ATIFFPropertyKeepsAnExistingLowerCaseTwinInStep) {
  const std::string tiff = "<rdf:Description xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\" rdf:about=\"\">";
  const std::string both = "<tiff:Make>Old</tiff:Make><tiff:make>old</tiff:make>";
  // When the policy-less update writes a simple Make, an existing lower-case make takes the same
  // value under either writing policy, and removal drops both. The twin is never created and is
  // untouched when the name is already lower case or the form is an array. The integer overload
  // follows the rule; the explicit-policy overload does not.
  const TUpdateCase cases[] = {
      {"both updated", P::upAddOrUpdate, both, Update("Make", u"Canon"),
       tiff + "<tiff:Make>Canon</tiff:Make><tiff:make>Canon</tiff:make></rdf:Description>"},
      {"both updated, existing only", P::upUpdateExisting, both, Update("Make", u"Canon"),
       tiff + "<tiff:Make>Canon</tiff:Make><tiff:make>Canon</tiff:make></rdf:Description>"},
      {"twin never created", P::upAddOrUpdate, "<tiff:Make>Old</tiff:Make>", Update("Make", u"Canon"),
       tiff + "<tiff:Make>Canon</tiff:Make></rdf:Description>"},
      {"both removed", P::upAddOrUpdate, both, Update("Make", u""), kEmptyTiff},
      {"both removed by policy", P::upRemove, both, Update("Make", u"Canon"), kEmptyTiff},
      {"a lower-case name has no twin", P::upAddOrUpdate, both, Update("make", u"Canon"),
       tiff + "<tiff:Make>Old</tiff:Make><tiff:make>Canon</tiff:make></rdf:Description>"},
      {"only simple properties have twins", P::upAddOrUpdate, both,
       Update("Make", u"Canon", TXMPPropertyForm::pfOrderedArray),
       tiff + "<tiff:Make><rdf:Seq><rdf:li>Canon</rdf:li></rdf:Seq></tiff:Make><tiff:make>old</tiff:make>"
              "</rdf:Description>"},
      {"integers too", P::upAddOrUpdate, "<tiff:Orientation>1</tiff:Orientation><tiff:orientation>1</tiff:orientation>",
       [](TXMPPacket& p) { p.UpdateProperty(skTIFF, "Orientation", 6); },
       tiff + "<tiff:Orientation>6</tiff:Orientation><tiff:orientation>6</tiff:orientation></rdf:Description>"},
      {"the general update has no twin rule", P::upAddOrUpdate, both,
       [](TXMPPacket& p) { p.UpdateProperty(P::upAddOrUpdate, skTIFF, "Make", pfSimple, u"Canon"); },
       tiff + "<tiff:Make>Canon</tiff:Make><tiff:make>old</tiff:make></rdf:Description>"},
  };
  RunUpdateCases(cases);
}

TEST(XMPPacketUpdates, OtherSchemasHaveNoLowerCaseTwins) {
  TXMPPacket packet;
  LoadPacket(packet, PacketText("<rdf:Description xmlns:exif=\"http://ns.adobe.com/exif/1.0/\"><exif:Flash>0"
                                "</exif:Flash><exif:flash>0</exif:flash></rdf:Description>"));
  // For Exif, Flash changes while flash keeps 0.
  packet.UpdateProperty(TXMPSchemaKind::skExif, "Flash", pfSimple, u"1");
  EXPECT_NE(SavedText(packet).find("<exif:Flash>1</exif:Flash><exif:flash>0</exif:flash>"), std::string::npos);
}

TEST(XMPPacketUpdates, DateTimesAreWrittenWithTheInjectedOffset) {
  // 15 November 2009, 10:20:30.500; the clock digits never change below, only the zone suffix
  // does.
  const TDateTime when = EncodeDateTime({2009, 11, 15, 10, 20, 30, 500});
  const std::string dateTimes = "<tiff:DateTime>old</tiff:DateTime><tiff:datetime>old</tiff:datetime>";
  const std::string tiff = "<rdf:Description xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\" rdf:about=\"\">";
  // The injected function returns the offset in minutes, so results do not hang on the machine's
  // time zone.
  const auto update = [when](bool applyLocalBias, int offset) {
    return [=](TXMPPacket& p) {
      p.UpdateDateTimeProperty(skTIFF, "DateTime", when, applyLocalBias, [=] { return offset; });
    };
  };
  // Expected markup where DateTime and its lower-case twin hold the same text.
  const auto both = [&](const char* text) {
    return tiff + "<tiff:DateTime>" + text + "</tiff:DateTime><tiff:datetime>" + text +
           "</tiff:datetime></rdf:Description>";
  };
  // With the bias applied, 330 minutes is 5 h 30 min and writes "+05:30", -300 writes "-05:00" and
  // 0 writes "Z". Without the bias, "Z" is written whatever the function returns. A zero date-time
  // removes DateTime but leaves its twin.
  const TUpdateCase cases[] = {
      {"no bias", P::upAddOrUpdate, dateTimes, update(false, 330), both("2009-11-15T10:20:30.500Z")},
      {"east", P::upAddOrUpdate, dateTimes, update(true, 330), both("2009-11-15T10:20:30.500+05:30")},
      {"west", P::upAddOrUpdate, dateTimes, update(true, -300), both("2009-11-15T10:20:30.500-05:00")},
      {"UTC", P::upAddOrUpdate, dateTimes, update(true, 0), both("2009-11-15T10:20:30.500Z")},
      {"zero removes without the twin rule", P::upAddOrUpdate, dateTimes,
       [](TXMPPacket& p) { p.UpdateDateTimeProperty(skTIFF, "DateTime", 0, false); },
       tiff + "<tiff:datetime>old</tiff:datetime></rdf:Description>"},
  };
  RunUpdateCases(cases);
}

}  // namespace
}  // namespace vorlanth
