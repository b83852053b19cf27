/*
 * Checks how a loaded XMP packet is modelled. It covers the form each property takes from its
 * first significant child, how schemas are keyed by namespace without regard to case and kept
 * sorted, and which prefix a schema declares when saved. It also covers how lists and enumerators
 * behave at their bounds. Most tests load packet text built by the support helpers, then inspect
 * the schema and property objects the packet hands out, or the text it saves. Enumerators are
 * shown to walk the live property list, so a property added mid-walk is still visited.
 */
#include <gtest/gtest.h>

#include "metadata/xmp/xmp_packet.h"
#include "platform/exceptions.h"
#include "tests/support/xmp_packets.h"

namespace vorlanth {
namespace {

using test::DescribeProperty;
using test::ElementText;
using test::LoadPacket;
using test::PacketText;
using test::SavedText;

// Namespace URI of the Exif schema; tests also pass it to FindSchema as a lookup key.
constexpr const char* kExif = "http://ns.adobe.com/exif/1.0/";

// Wraps property markup in one rdf:Description with an empty rdf:about that binds exif to kExif,
// so every property inside joins the Exif schema; callers still pass the result through PacketText
// to get a whole packet.
std::string ExifDescription(std::string_view properties) {
  return "<rdf:Description rdf:about=\"\" xmlns:exif=\"" + std::string(kExif) + "\">" + std::string(properties) +
         "</rdf:Description>";
}

// DescribeProperty prints a property's name, its form as a number and, for text, its value in
// brackets; sub-properties follow on lines indented by two spaces.
TEST(XMPPropertyForm, IsWorkedOutFromTheFirstSignificantChild) {
  struct Case {
    const char* content;  // of exif:P
    const char* expected;
  };
  // By these cases, a loaded property shows form 0 for text, 1 for a nested description, 2 for
  // Alt, 3 for Bag and 4 for Seq. Comments and processing instructions before the text are passed
  // over. An Alt item without xml:lang and a Bag child that is not rdf:li are dropped. Items have
  // empty names, so their lines read "   form" (two spaces of indent, the empty name, then a
  // space).
  const Case cases[] = {
      {"text", "P form 0 value [text]\n"},
      {"", "P form 0 value []\n"},
      {"<!--c--><?pi x?>text", "P form 0 value [text]\n"},
      {"<rdf:Alt><rdf:li xml:lang=\"x-default\">a</rdf:li><rdf:li>no language</rdf:li></rdf:Alt>",
       "P form 2\n  x-default form 0 value [a]\n"},
      {"<rdf:Bag><rdf:li>a</rdf:li><exif:other>b</exif:other><!--c--><rdf:li>c</rdf:li></rdf:Bag>",
       "P form 3\n   form 0 value [a]\n   form 0 value [c]\n"},
      {"<rdf:Seq><rdf:li>x</rdf:li></rdf:Seq>", "P form 4\n   form 0 value [x]\n"},
      {"<rdf:Description><exif:Fired>True</exif:Fired><exif:Mode>3</exif:Mode></rdf:Description>",
       "P form 1\n  Fired form 0 value [True]\n  Mode form 0 value [3]\n"},
      // A nested description inside an item is passed over for the item's text.
      {"<rdf:Bag><rdf:li><rdf:Description><exif:x>1</exif:x></rdf:Description>t</rdf:li></rdf:Bag>",
       "P form 3\n   form 0 value [t]\n"},
      // Containers count only under the prefix "rdf".
      {"<R:Bag xmlns:R=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><R:li>a</R:li></R:Bag>", "P form 0 value []\n"},
  };
  for (const auto& c : cases) {
    TXMPPacket packet;
    LoadPacket(packet, PacketText(ExifDescription("<exif:P>" + std::string(c.content) + "</exif:P>")));
    std::string description;
    // The description string starts empty for each case because DescribeProperty appends to it;
    // the empty indent puts the top property at column zero.
    DescribeProperty(packet.Schemas(0).Properties(0), "", description);
    EXPECT_EQ(description, c.expected) << c.content;
  }
}

// With rdf:parseType="Resource", the fields stay unread as sub-properties: the property counts as
// simple, and its first field element becomes its value node.
TEST(XMPPropertyForm, ShorthandStructureIsSimpleWithItsFirstFieldAsValueNode) {
  TXMPPacket packet;
  LoadPacket(
      packet,
      PacketText(ExifDescription("<exif:Flash rdf:parseType=\"Resource\"><exif:Fired>True</exif:Fired></exif:Flash>")));
  TXMPProperty& flash = packet.Schemas(0).Properties(0);
  EXPECT_EQ(flash.Form(), TXMPPropertyForm::pfSimple);
  EXPECT_FALSE(flash.HasSubProperties());
  EXPECT_EQ(flash.ValueNode().NodeName(), "exif:Fired");
  // ReadValue gives the empty string here rather than the fallback u"d".
  EXPECT_EQ(flash.ReadValue(u"d"), u"");
}

// Two descriptions bind the Exif URI in different case under different prefixes. Both feed one
// skExif schema whose properties keep document order. Every lookup (by URI in any case, by kind,
// or through FindOrAddSchema) returns that same object rather than adding a second.
TEST(XMPSchemas, NamespacesThatDifferInCaseShareOneSchema) {
  TXMPPacket packet;
  LoadPacket(packet,
             PacketText("<rdf:Description xmlns:exif=\"http://ns.adobe.com/exif/1.0/\"><exif:Flash>1</exif:Flash>"
                        "</rdf:Description><rdf:Description xmlns:e=\"HTTP://NS.ADOBE.COM/EXIF/1.0/\">"
                        "<e:Fired>True</e:Fired></rdf:Description>"));
  // ASSERT stops the test before Schemas(0) and Properties(1) could index past the lists.
  ASSERT_EQ(packet.SchemaCount(), 1);
  TXMPSchema& schema = packet.Schemas(0);
  EXPECT_EQ(schema.Kind(), TXMPSchemaKind::skExif);
  ASSERT_EQ(schema.PropertyCount(), 2);
  EXPECT_EQ(schema.Properties(0).Name(), u"Flash");
  EXPECT_EQ(schema.Properties(1).Name(), u"Fired");
  EXPECT_EQ(packet.FindSchema("HTTP://ns.adobe.com/Exif/1.0/"), &schema);
  EXPECT_EQ(packet.FindSchema(TXMPSchemaKind::skExif), &schema);
  EXPECT_EQ(&packet.FindOrAddSchema("http://NS.adobe.com/exif/1.0/"), &schema);
}

TEST(XMPSchemas, AreSortedByNamespaceRegardlessOfCase) {
  TXMPPacket packet;
  // Added out of order. Compared without case the order is a, B, b2, C: "urn:B" is a prefix of
  // "urn:b2" once case is ignored, so it sorts first.
  for (const char* uri : {"urn:B", "urn:a", "urn:C", "urn:b2"}) packet.FindOrAddSchema(uri);
  std::vector<std::string> order;
  for (int i = 0; i < packet.SchemaCount(); ++i) order.push_back(packet.Schemas(i).NamespaceURI());
  EXPECT_EQ(order, (std::vector<std::string>{"urn:a", "urn:B", "urn:b2", "urn:C"}));
}

TEST(XMPSchemas, KnownSchemasTakeTheirPrefixAndDeclareIt) {
  // For every entry of the known-schema table, adding by kind must give a schema with the table's
  // URI and prefix, declare that prefix in the saved text, and be found again by URI.
  for (const TXMPKnownSchemaInfo& info : XMPKnownSchemas) {
    TXMPPacket packet;
    TXMPSchema& schema = packet.FindOrAddSchema(info.Kind);
    EXPECT_EQ(schema.Kind(), info.Kind);
    EXPECT_EQ(schema.NamespaceURI(), info.URI);
    EXPECT_EQ(schema.PreferredPrefix(), info.PreferredPrefix);
    const std::string declaration = "xmlns:" + std::string(info.PreferredPrefix) + "=\"" + std::string(info.URI) + "\"";
    EXPECT_NE(SavedText(packet).find(declaration), std::string::npos) << declaration;
    EXPECT_EQ(packet.FindSchema(info.URI), &schema);
  }
  TXMPPacket packet;
  // skCustom cannot be created by kind and raises ERangeError.
  EXPECT_THROW(packet.FindOrAddSchema(TXMPSchemaKind::skCustom), ERangeError);
}

TEST(XMPSchemas, AKnownSchemaDeclaresItsPrefixEvenWhenTheFileUsedAnother) {
  TXMPPacket packet;
  LoadPacket(packet, PacketText("<rdf:Description xmlns:ex=\"http://ns.adobe.com/exif/1.0/\"><ex:Flash>1</ex:Flash>"
                                "</rdf:Description><rdf:Description xmlns:my=\"urn:my\"><my:Thing>2</my:Thing>"
                                "</rdf:Description>"));
  // The table decides the prefix, not the file: Exif prefers exif although this file wrote ex.
  EXPECT_EQ(packet.FindSchema(kExif)->PreferredPrefix(), "exif");
  // A namespace outside the table takes the prefix of its first property.
  EXPECT_EQ(packet.FindSchema("urn:my")->PreferredPrefix(), "my");
  EXPECT_EQ(packet.FindSchema("urn:my")->Kind(), TXMPSchemaKind::skCustom);
  const std::string text = SavedText(packet);
  // On save, the Exif description keeps the file's xmlns:ex for its existing ex:Flash and gains
  // xmlns:exif right after it.
  EXPECT_NE(text.find("<rdf:Description xmlns:ex=\"http://ns.adobe.com/exif/1.0/\" "
                      "xmlns:exif=\"http://ns.adobe.com/exif/1.0/\"><ex:Flash>"),
            std::string::npos)
      << text;
}

TEST(XMPSchemas, AKnownPrefixThatTheFileBindsElsewhereKeepsItsMeaning) {
  // Declaring "tiff" for the TIFF namespace here would give the description
  // two attributes named {TIFF}Make: the saved packet would no longer load
  // (the fuzz target's reload check stops on the first input).
  const char* const kInputs[] = {
      "<rdf:Description xmlns:tiff=\"urn:vendor\" xmlns:t=\"http://ns.adobe.com/tiff/1.0/\" tiff:Make=\"a\" "
      "t:Make=\"b\"><t:Model>M</t:Model><tiff:Vendor>V</tiff:Vendor></rdf:Description>",
      "<rdf:Description xmlns:tiff=\"HTTP://NS.ADOBE.COM/TIFF/1.0/\" xmlns:t=\"http://ns.adobe.com/tiff/1.0/\" "
      "tiff:Make=\"a\" t:Make=\"b\"><t:Model>M</t:Model></rdf:Description>",
  };
  // Each input binds tiff to something other than the exact TIFF URI (a vendor URN, or the TIFF
  // URI in upper case), while t binds the TIFF URI; both also carry a Make attribute under each
  // prefix.
  for (const char* input : kInputs) {
    SCOPED_TRACE(input);
    TXMPPacket packet;
    LoadPacket(packet, PacketText(input));
    TXMPSchema& tiff = *packet.FindSchema(TXMPSchemaKind::skTIFF);
    // The schema still prefers tiff, whatever the file bound that prefix to.
    EXPECT_EQ(tiff.PreferredPrefix(), "tiff");
    tiff.AddProperty("Software").WriteValue(u"S");
    // The description is taken after the new property is added, so the reload below must also keep
    // Software.
    const std::string before = test::DescribePacket(packet);
    const std::string text = SavedText(packet);
    // The new element declares tiff itself, so the binding on the description stays as the file
    // had it for every other name there.
    EXPECT_NE(text.find("<tiff:Software xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\">S</tiff:Software>"),
              std::string::npos)
        << text;

    TXMPPacket reloaded;
    ASSERT_NO_THROW(LoadPacket(reloaded, text));
    EXPECT_EQ(test::DescribePacket(reloaded), before);
  }
}

TEST(XMPSchemas, NewDescriptionsTakeTheAboutValueOfTheSchemaThatSortsFirst) {
  TXMPPacket packet;
  LoadPacket(packet,
             PacketText("<rdf:Description rdf:about=\"uuid:z\" xmlns:z=\"urn:z\"><z:P>1</z:P></rdf:Description>"));
  // The packet's only schema is urn:z, so the new description copies its rdf:about, uuid:z.
  TXMPSchema& a = packet.FindOrAddSchema("urn:a");
  EXPECT_EQ(a.DescriptionElement().GetAttribute("rdf:about"), "uuid:z");
  TDOMNode description = a.DescriptionElement();
  // Changing a's rdf:about changes what later schemas copy.
  description.SetAttributeNS(test::kRDFNamespace, "rdf:about", "uuid:a");
  // Now urn:a sorts before urn:m and urn:z, so the new description copies uuid:a.
  EXPECT_EQ(packet.FindOrAddSchema("urn:m").DescriptionElement().GetAttribute("rdf:about"), "uuid:a");
  // Descriptions appear in the order they were added, not in schema order. The two new ones hold
  // no properties and save as empty elements, while the loaded one writes xmlns:z before
  // rdf:about.
  EXPECT_EQ(ElementText(SavedText(packet), "rdf:RDF"),
            "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
            "<rdf:Description xmlns:z=\"urn:z\" rdf:about=\"uuid:z\"><z:P>1</z:P></rdf:Description>"
            "<rdf:Description rdf:about=\"uuid:a\"/><rdf:Description rdf:about=\"uuid:a\"/></rdf:RDF>");
}

TEST(XMPPacket, IsNotEmptyWhileItHoldsASchemaWithoutProperties) {
  TXMPPacket packet;
  EXPECT_TRUE(packet.IsEmpty());
  EXPECT_EQ(packet.FindSchema(TXMPSchemaKind::skExif), nullptr);
  // A schema with no properties is enough to make IsEmpty false, as the next two checks show.
  packet.FindOrAddSchema(TXMPSchemaKind::skExif);
  EXPECT_FALSE(packet.IsEmpty());
  EXPECT_EQ(packet.Schemas(0).PropertyCount(), 0);
}

TEST(XMPPacket, ClearDropsContentButKeepsPolicyAndHeaderFlag) {
  TXMPPacket packet;
  // A new packet starts with upAddOrUpdate and no segment header.
  EXPECT_EQ(packet.UpdatePolicy(), TXMPUpdatePolicy::upAddOrUpdate);
  EXPECT_FALSE(packet.HasSegmentHeader());
  LoadPacket(packet, PacketText(ExifDescription("<exif:Flash>1</exif:Flash>")));
  packet.SetUpdatePolicy(TXMPUpdatePolicy::upRemove);
  packet.SetHasSegmentHeader(true);
  // Clear removes the schemas but keeps the policy and header flag set just before.
  packet.Clear();
  EXPECT_TRUE(packet.IsEmpty());
  EXPECT_EQ(packet.FindSchema(kExif), nullptr);
  EXPECT_EQ(packet.UpdatePolicy(), TXMPUpdatePolicy::upRemove);
  EXPECT_TRUE(packet.HasSegmentHeader());
}

TEST(XMPPacket, IndexesOutsideTheListsRaiseListErrors) {
  TXMPPacket packet;
  LoadPacket(packet, PacketText(ExifDescription("<exif:P><rdf:Bag><rdf:li>a</rdf:li></rdf:Bag></exif:P>")));
  TXMPSchema& schema = packet.Schemas(0);
  EXPECT_THROW(packet.Schemas(1), EListError);
  // Negative indexes are refused the same way as indexes past the end.
  EXPECT_THROW(packet.Schemas(-1), EListError);
  EXPECT_THROW(schema.Properties(1), EListError);
  EXPECT_THROW(schema.Properties(0).SubProperties(1), EListError);
  // A fresh enumerator stands before its first item, so Current throws until MoveNext has
  // succeeded.
  EXPECT_THROW(schema.GetEnumerator()->Current(), EListError);
}

TEST(XMPPropertyEnumerator, WalksTheLiveList) {
  TXMPPacket packet;
  LoadPacket(packet, PacketText(ExifDescription("<exif:A>1</exif:A><exif:B>2</exif:B>")));
  TXMPSchema& schema = packet.Schemas(0);
  std::u16string names;
  const auto enumerator = schema.GetEnumerator();
  while (enumerator->MoveNext()) {
    names += enumerator->Current().Name();
    // C is added while the walk is on A and is still reached, because the enumerator reads the
    // list as it is now.
    if (names == u"A") schema.AddProperty("C");
  }
  EXPECT_EQ(names, u"ABC");
  // Once past the end, MoveNext keeps returning false and Current keeps throwing.
  EXPECT_FALSE(enumerator->MoveNext());
  EXPECT_THROW(enumerator->Current(), EListError);

  TXMPProperty& structure = schema.Properties(0);
  // A was loaded as simple text; it is switched to a structure before a field is added.
  structure.SetForm(TXMPPropertyForm::pfStructure);
  structure.AddSubProperty(u"F");
  const auto fields = structure.GetEnumerator();
  ASSERT_TRUE(fields->MoveNext());
  // The field enumerator hands out the same object that SubProperties(0) returns.
  EXPECT_EQ(&fields->Current(), &structure.SubProperties(0));
  EXPECT_FALSE(fields->MoveNext());
}

}  // namespace
}  // namespace vorlanth
