/*
 * Tests how edits to an XMP property's model change its form, its sub-properties and its value,
 * judged by the serialised exif:P element. Each case loads a packet whose one exif schema holds
 * the single property exif:P with given content, applies an edit and compares the saved element.
 * RunEditCases also checks the message of any thrown EInvalidXMPOperation. After a successful
 * edit, it checks that reloading the saved text gives the same model description. Schema-level
 * tests at the end cover adding, finding and removing whole properties.
 */
#include <gtest/gtest.h>

#include <functional>
#include <span>

#include "metadata/core/exceptions.h"
#include "metadata/xmp/xmp_packet.h"
#include "tests/support/xmp_packets.h"

namespace vorlanth {
namespace {

using test::DescribePacket;
using test::ElementText;
using test::LoadPacket;
using test::PacketText;
using test::SavedText;

// Short names for the five property forms keep the case tables readable.
constexpr auto pfSimple = TXMPPropertyForm::pfSimple;
constexpr auto pfStructure = TXMPPropertyForm::pfStructure;
constexpr auto pfAlternatives = TXMPPropertyForm::pfAlternatives;
constexpr auto pfUnorderedArray = TXMPPropertyForm::pfUnorderedArray;
constexpr auto pfOrderedArray = TXMPPropertyForm::pfOrderedArray;

// A structure with two named fields, Fired and Mode, used as the starting content in several
// tables.
const std::string kStructure =
    "<rdf:Description><exif:Fired>True</exif:Fired><exif:Mode>3</exif:Mode></rdf:Description>";
// Alternatives with a default item and a German item; x-default is at index 0 and de at index 1,
// which the index-based checks rely on.
const std::string kAlternatives =
    "<rdf:Alt><rdf:li xml:lang=\"x-default\">a</rdf:li><rdf:li xml:lang=\"de\">b</rdf:li></rdf:Alt>";
// A bag of two unnamed items, x and y.
const std::string kBag = "<rdf:Bag><rdf:li>x</rdf:li><rdf:li>y</rdf:li></rdf:Bag>";

// Wraps content in the exif:P element, matching what ElementText returns for the edited property;
// Property("v") gives "<exif:P>v</exif:P>".
std::string Property(std::string_view content) { return "<exif:P>" + std::string(content) + "</exif:P>"; }

// The description declares only the exif namespace and holds only exif:P, so
// Schemas(0).Properties(0) is always that property.
void LoadWithProperty(TXMPPacket& packet, std::string_view content) {
  LoadPacket(packet, PacketText("<rdf:Description rdf:about=\"\" xmlns:exif=\"http://ns.adobe.com/exif/1.0/\">" +
                                Property(content) + "</rdf:Description>"));
}

// One row for RunEditCases; error and policy default to a successful edit under upAddOrUpdate, so
// most rows give only the first four fields.
struct TEditCase {
  const char* name;
  std::string content;  // of exif:P before the edit
  std::function<void(TXMPProperty&)> edit;
  std::string expected;         // exif:P as serialised after the edit
  const char* error = nullptr;  // the message the edit fails with, if it fails
  TXMPUpdatePolicy policy = TXMPUpdatePolicy::upAddOrUpdate;
};

// Runs each edit on a freshly read exif:P and inspects the serialised
// document; after a successful edit the model must also be what reading that
// document again gives.
void RunEditCases(std::span<const TEditCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TXMPPacket packet;
    // The policy decides how UpdateSubProperty treats missing and existing names, as the policy
    // test's rows show.
    packet.SetUpdatePolicy(c.policy);
    LoadWithProperty(packet, c.content);
    try {
      c.edit(packet.Schemas(0).Properties(0));
      // Reached only when the edit returned normally, so a row that names an error fails here.
      EXPECT_EQ(c.error, nullptr) << "the edit did not fail";
    } catch (const EInvalidXMPOperation& e) {
      if (c.error) {
        EXPECT_STREQ(e.what(), c.error);
      } else {
        // An exception in a row that expects success is reported, and the saved text is still
        // compared below.
        ADD_FAILURE() << e.what();
      }
    }
    // The saved text is compared even after a failed edit, so rows with an error also pin down
    // what the edit left behind. An example is the empty container left by a refused form change.
    const std::string text = SavedText(packet);
    EXPECT_EQ(ElementText(text, "exif:P"), c.expected);
    // Only successful edits go on to the reload check, which compares the edited model with the
    // one read back.
    if (c.error) continue;
    TXMPPacket reloaded;
    LoadPacket(reloaded, text);
    EXPECT_EQ(DescribePacket(packet), DescribePacket(reloaded));
  }
}

// Builds an edit that only changes the property's form, for the form-change table.
std::function<void(TXMPProperty&)> SetForm(TXMPPropertyForm form) {
  return [form](TXMPProperty& p) { p.SetForm(form); };
}

TEST(XMPEditing, FormChangesCarryValuesOver) {
  const char* const kMustBeNamed = "Sub-properties must be named";
  const std::string nested =
      "<rdf:Description><exif:S><rdf:Description><exif:a>1</exif:a></rdf:Description></exif:S>"
      "<exif:B><rdf:Bag><rdf:li>p</rdf:li><rdf:li>q</rdf:li></rdf:Bag></exif:B></rdf:Description>";
  // From the expected texts: a simple value is dropped when the property becomes any container.
  // Structure fields become items whose xml:lang is the field name. Alternatives turned simple
  // keep the x-default value "a", and a bag turned simple joins its items with commas into "x,y".
  // Unnamed items cannot become fields or alternatives. Those rows fail with kMustBeNamed, and
  // only the named items before the unnamed one arrive, as the x-default row shows. A nested
  // structure's value arrives empty, while a nested bag arrives joined as "p,q".
  const TEditCase cases[] = {
      {"simple to simple", "v", SetForm(pfSimple), Property("v")},
      {"simple to structure", "v", SetForm(pfStructure), Property("<rdf:Description/>")},
      {"simple to alternatives", "v", SetForm(pfAlternatives), Property("<rdf:Alt/>")},
      {"simple to bag", "v", SetForm(pfUnorderedArray), Property("<rdf:Bag/>")},
      {"simple to sequence", "v", SetForm(pfOrderedArray), Property("<rdf:Seq/>")},
      {"structure to simple", kStructure, SetForm(pfSimple), Property("")},
      {"structure to alternatives", kStructure, SetForm(pfAlternatives),
       Property("<rdf:Alt><rdf:li xml:lang=\"Fired\">True</rdf:li><rdf:li xml:lang=\"Mode\">3</rdf:li></rdf:Alt>")},
      {"structure to bag", kStructure, SetForm(pfUnorderedArray),
       Property("<rdf:Bag><rdf:li xml:lang=\"Fired\">True</rdf:li><rdf:li xml:lang=\"Mode\">3</rdf:li></rdf:Bag>")},
      {"alternatives to simple", kAlternatives, SetForm(pfSimple), Property("a")},
      {"alternatives to structure", kAlternatives, SetForm(pfStructure),
       Property("<rdf:Description><exif:x-default>a</exif:x-default><exif:de>b</exif:de></rdf:Description>")},
      {"alternatives to sequence", kAlternatives, SetForm(pfOrderedArray),
       Property("<rdf:Seq><rdf:li xml:lang=\"x-default\">a</rdf:li><rdf:li xml:lang=\"de\">b</rdf:li></rdf:Seq>")},
      {"alternatives with an unnamed item to structure",
       "<rdf:Alt><rdf:li xml:lang=\"x-default\">a</rdf:li><rdf:li xml:lang=\"\">b</rdf:li></rdf:Alt>",
       SetForm(pfStructure), Property("<rdf:Description><exif:x-default>a</exif:x-default></rdf:Description>"),
       kMustBeNamed},
      {"bag to simple", kBag, SetForm(pfSimple), Property("x,y")},
      {"bag to sequence", kBag, SetForm(pfOrderedArray),
       Property("<rdf:Seq><rdf:li xml:lang=\"\">x</rdf:li><rdf:li xml:lang=\"\">y</rdf:li></rdf:Seq>")},
      {"bag to structure", kBag, SetForm(pfStructure), Property("<rdf:Description/>"), kMustBeNamed},
      {"bag to alternatives", kBag, SetForm(pfAlternatives), Property("<rdf:Alt/>"), kMustBeNamed},
      {"empty bag to structure", "<rdf:Bag/>", SetForm(pfStructure), Property("<rdf:Description/>")},
      {"nested values arrive as text", nested, SetForm(pfUnorderedArray),
       Property("<rdf:Bag><rdf:li xml:lang=\"S\"></rdf:li><rdf:li xml:lang=\"B\">p,q</rdf:li></rdf:Bag>")},
  };
  RunEditCases(cases);
}

TEST(XMPEditing, ArrayValuesAreSplitAtCommasAndSemicolons) {
  struct Case {
    std::u16string_view value;
    std::string items;
  };
  // Writing into a bag or sequence replaces all items with the value split at both ',' and ';'.
  // Spaces are kept, and a trailing separator adds no item. A leading or doubled separator yields
  // an empty item, so u"a;;b" gives a, an empty item, then b.
  const Case cases[] = {
      {u"a,b;c", "<rdf:li>a</rdf:li><rdf:li>b</rdf:li><rdf:li>c</rdf:li>"},
      {u"a, b", "<rdf:li>a</rdf:li><rdf:li> b</rdf:li>"},
      {u"a,b,", "<rdf:li>a</rdf:li><rdf:li>b</rdf:li>"},
      {u",a", "<rdf:li></rdf:li><rdf:li>a</rdf:li>"},
      {u"a;;b", "<rdf:li>a</rdf:li><rdf:li></rdf:li><rdf:li>b</rdf:li>"},
      {u"one", "<rdf:li>one</rdf:li>"},
  };
  std::vector<TEditCase> edits;
  for (const auto& c : cases) {
    // Each value is tried in both an unordered and an ordered array, each starting with the old
    // items o1 and o2, which must all be replaced.
    for (const char* container : {"Bag", "Seq"}) {
      const std::string tag = std::string("rdf:") + container;
      edits.push_back({"split", "<" + tag + "><rdf:li>o1</rdf:li><rdf:li>o2</rdf:li></" + tag + ">",
                       [value = c.value](TXMPProperty& p) { p.WriteValue(value); },
                       Property("<" + tag + ">" + c.items + "</" + tag + ">")});
    }
  }
  // An empty value leaves no items at all rather than one empty item.
  edits.push_back(
      {"the empty value removes every item", kBag, [](TXMPProperty& p) { p.WriteValue(u""); }, Property("<rdf:Bag/>")});
  RunEditCases(edits);
}

// The same bag is written twice, so items beyond the new count must be dropped rather than kept:
// "a,b" and then "c" leaves the single item c.
TEST(XMPEditing, WritingIntoABagGrowsAndShrinksIt) {
  TXMPPacket packet;
  LoadWithProperty(packet, "<rdf:Bag/>");
  TXMPProperty& bag = packet.Schemas(0).Properties(0);
  bag.WriteValue(u"a,b");
  EXPECT_EQ(ElementText(SavedText(packet), "exif:P"),
            Property("<rdf:Bag><rdf:li>a</rdf:li><rdf:li>b</rdf:li></rdf:Bag>"));
  bag.WriteValue(u"c");
  EXPECT_EQ(ElementText(SavedText(packet), "exif:P"), Property("<rdf:Bag><rdf:li>c</rdf:li></rdf:Bag>"));
  EXPECT_EQ(bag.SubPropertyCount(), 1);
  EXPECT_EQ(bag.ReadValue(), u"c");
}

TEST(XMPEditing, ReadValueByForm) {
  struct Case {
    std::string content;
    std::u16string_view expected;  // with the default "d"
  };
  // ReadValue joins array items with commas and returns the default "d" whenever that text would
  // be empty. This happens for one empty item, an empty array, empty content or a structure. For
  // alternatives it returns the x-default item, matched regardless of case. The second check
  // confirms that reading leaves each of these contents unchanged when saved.
  const Case cases[] = {
      {"<rdf:Seq><rdf:li>x</rdf:li><rdf:li>y</rdf:li></rdf:Seq>", u"x,y"},
      {"<rdf:Seq><rdf:li>x</rdf:li></rdf:Seq>", u"x"},
      {"<rdf:Seq><rdf:li/></rdf:Seq>", u"d"},
      {"<rdf:Seq><rdf:li/><rdf:li>y</rdf:li></rdf:Seq>", u",y"},
      {"<rdf:Seq/>", u"d"},
      {"", u"d"},
      {"v", u"v"},
      {kStructure, u"d"},
      {kAlternatives, u"a"},
      {"<rdf:Alt><rdf:li xml:lang=\"X-Default\">a</rdf:li></rdf:Alt>", u"a"},
  };
  for (const auto& c : cases) {
    TXMPPacket packet;
    LoadWithProperty(packet, c.content);
    const std::string before = ElementText(SavedText(packet), "exif:P");
    EXPECT_EQ(packet.Schemas(0).Properties(0).ReadValue(u"d"), c.expected) << c.content;
    EXPECT_EQ(ElementText(SavedText(packet), "exif:P"), before) << c.content;
  }
}

TEST(XMPEditing, AlternativesWithoutDefaultGainOneOnReadOrWrite) {
  const std::string german = "<rdf:Alt><rdf:li xml:lang=\"de\">b</rdf:li></rdf:Alt>";
  // Alternatives lacking x-default get an empty x-default item appended on read, and the read
  // still returns the default "d". Writing also appends that item, now holding the written value.
  // When x-default already exists, writing changes its value in place, so it stays first.
  const TEditCase cases[] = {
      {"read", german, [](TXMPProperty& p) { EXPECT_EQ(p.ReadValue(u"d"), u"d"); },
       Property("<rdf:Alt><rdf:li xml:lang=\"de\">b</rdf:li><rdf:li xml:lang=\"x-default\"/></rdf:Alt>")},
      {"write", german, [](TXMPProperty& p) { p.WriteValue(u"v"); },
       Property("<rdf:Alt><rdf:li xml:lang=\"de\">b</rdf:li><rdf:li xml:lang=\"x-default\">v</rdf:li></rdf:Alt>")},
      {"write the existing default", kAlternatives, [](TXMPProperty& p) { p.WriteValue(u"v"); },
       Property("<rdf:Alt><rdf:li xml:lang=\"x-default\">v</rdf:li><rdf:li xml:lang=\"de\">b</rdf:li></rdf:Alt>")},
  };
  RunEditCases(cases);
}

// Lookup by language ignores case, so X-DEFAULT and DE find existing items and
// FindOrAddSubProperty adds nothing. Removal needs the exact text, so X-DEFAULT removes nothing
// while x-default removes the item.
TEST(XMPEditing, LanguagesAreFoundRegardlessOfCaseButRemovedOnlyExactly) {
  TXMPPacket packet;
  LoadWithProperty(packet, kAlternatives);
  TXMPProperty& alternatives = packet.Schemas(0).Properties(0);
  TXMPProperty* found = alternatives.FindSubProperty(u"X-DEFAULT");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->ReadValue(), u"a");
  EXPECT_EQ(&alternatives.FindOrAddSubProperty(u"DE"), &alternatives.SubProperties(1));
  EXPECT_FALSE(alternatives.RemoveSubProperty(u"X-DEFAULT"));
  EXPECT_TRUE(alternatives.RemoveSubProperty(u"x-default"));
  EXPECT_EQ(ElementText(SavedText(packet), "exif:P"),
            Property("<rdf:Alt><rdf:li xml:lang=\"de\">b</rdf:li></rdf:Alt>"));
}

TEST(XMPEditing, FindSubPropertyByForm) {
  struct Case {
    std::string content;
    std::u16string_view name;
    int expectedIndex;  // -1: none
  };
  // Structure field names match with case (mode misses Mode), while language names do not (DE
  // finds de). A bag's unnamed items and a simple property give no match, even for the empty name.
  const Case cases[] = {
      {kStructure, u"Mode", 1}, {kStructure, u"mode", -1}, {kAlternatives, u"DE", 1}, {kBag, u"", -1}, {"v", u"", -1},
  };
  for (const auto& c : cases) {
    TXMPPacket packet;
    LoadWithProperty(packet, c.content);
    // The first call on a freshly read property works the form out itself.
    TXMPProperty& property = packet.Schemas(0).Properties(0);
    TXMPProperty* found = property.FindSubProperty(c.name);
    if (c.expectedIndex < 0) {
      EXPECT_EQ(found, nullptr) << c.content;
    } else {
      EXPECT_EQ(found, &property.SubProperties(c.expectedIndex)) << c.content;
    }
  }
}

// count(n) builds an edit that sets the sub-property count to n.
TEST(XMPEditing, SubPropertyCountAddsAndRemovesAtTheEnd) {
  const auto count = [](int n) { return [n](TXMPProperty& p) { p.SetSubPropertyCount(n); }; };
  // New items are appended at the end: a structure gains a field named NewSubProperty,
  // alternatives an item with an empty language, and a bag an empty item. A smaller count drops
  // items from the end, and a negative count empties the container. A simple property accepts only
  // 0 and refuses 1 without changing.
  const TEditCase cases[] = {
      {"simple, same count", "v", count(0), Property("v")},
      {"simple", "v", count(1), Property("v"), "Property type does not support sub-properties"},
      {"structure", kStructure, count(3),
       Property("<rdf:Description><exif:Fired>True</exif:Fired><exif:Mode>3</exif:Mode><exif:NewSubProperty/>"
                "</rdf:Description>")},
      {"alternatives", kAlternatives, count(3),
       Property("<rdf:Alt><rdf:li xml:lang=\"x-default\">a</rdf:li><rdf:li xml:lang=\"de\">b</rdf:li>"
                "<rdf:li xml:lang=\"\"/></rdf:Alt>")},
      {"bag", kBag, count(3), Property("<rdf:Bag><rdf:li>x</rdf:li><rdf:li>y</rdf:li><rdf:li/></rdf:Bag>")},
      {"shrink", kBag, count(1), Property("<rdf:Bag><rdf:li>x</rdf:li></rdf:Bag>")},
      {"negative", kBag, count(-1), Property("<rdf:Bag/>")},
  };
  RunEditCases(cases);
}

TEST(XMPEditing, AddSubPropertyByForm) {
  const auto add = [](std::u16string_view name) { return [name](TXMPProperty& p) { p.AddSubProperty(name); }; };
  const char* const kMustBeNamed = "Sub-properties must be named";
  // AddSubProperty appends at the end. Structures and alternatives need a non-empty name and stay
  // unchanged when it is refused. Array items may be unnamed and still carry an xml:lang, empty or
  // as given.
  const TEditCase cases[] = {
      {"simple", "v", add(u"F"), Property("v"), "Property type does not support sub-properties"},
      {"unnamed field", kStructure, add(u""), Property(kStructure), kMustBeNamed},
      {"unnamed alternative", kAlternatives, add(u""), Property(kAlternatives), kMustBeNamed},
      {"field", kStructure, add(u"Extra"),
       Property("<rdf:Description><exif:Fired>True</exif:Fired><exif:Mode>3</exif:Mode><exif:Extra/>"
                "</rdf:Description>")},
      {"alternative", "<rdf:Alt/>", add(u"fr"), Property("<rdf:Alt><rdf:li xml:lang=\"fr\"/></rdf:Alt>")},
      {"array item", "<rdf:Bag/>", add(u""), Property("<rdf:Bag><rdf:li xml:lang=\"\"/></rdf:Bag>")},
      {"array item with language", "<rdf:Seq/>", add(u"en"), Property("<rdf:Seq><rdf:li xml:lang=\"en\"/></rdf:Seq>")},
  };
  RunEditCases(cases);
}

TEST(XMPEditing, RemoveSubPropertyByExactName) {
  struct Case {
    std::string content;
    std::u16string_view name;
    bool removed;
    std::string expected;
  };
  // RemoveSubProperty takes the first item whose name matches exactly. The empty name removes the
  // bag's first item x, "mode" misses "Mode", and a simple property has nothing to remove and
  // reports false.
  const Case cases[] = {
      {kBag, u"", true, Property("<rdf:Bag><rdf:li>y</rdf:li></rdf:Bag>")},
      {kStructure, u"Mode", true, Property("<rdf:Description><exif:Fired>True</exif:Fired></rdf:Description>")},
      {kStructure, u"mode", false, Property(kStructure)},
      {kAlternatives, u"de", true, Property("<rdf:Alt><rdf:li xml:lang=\"x-default\">a</rdf:li></rdf:Alt>")},
      {"v", u"", false, Property("v")},
  };
  for (const auto& c : cases) {
    TXMPPacket packet;
    LoadWithProperty(packet, c.content);
    EXPECT_EQ(packet.Schemas(0).Properties(0).RemoveSubProperty(c.name), c.removed) << c.content;
    EXPECT_EQ(ElementText(SavedText(packet), "exif:P"), c.expected);
  }
}

TEST(XMPEditing, UpdateSubPropertyFollowsThePacketPolicy) {
  using P = TXMPUpdatePolicy;
  // Under upAddOrUpdate, UpdateSubProperty writes Booleans as True or False and integers in
  // decimal. It adds missing fields or alternatives, turns a simple property into a structure, and
  // removes a field when given an empty value. A bag refuses a named field, after having become an
  // empty structure. Under upUpdateExisting only existing fields change. Under upRemove the named
  // field is deleted whatever value is passed.
  const TEditCase cases[] = {
      {"Boolean", kStructure, [](TXMPProperty& p) { p.UpdateSubProperty(u"Fired", false); },
       Property("<rdf:Description><exif:Fired>False</exif:Fired><exif:Mode>3</exif:Mode></rdf:Description>")},
      {"integer", kStructure, [](TXMPProperty& p) { p.UpdateSubProperty(u"Mode", -5); },
       Property("<rdf:Description><exif:Fired>True</exif:Fired><exif:Mode>-5</exif:Mode></rdf:Description>")},
      {"new field on a simple property", "v", [](TXMPProperty& p) { p.UpdateSubProperty(u"Fired", true); },
       Property("<rdf:Description><exif:Fired>True</exif:Fired></rdf:Description>")},
      {"new alternative", kAlternatives, [](TXMPProperty& p) { p.UpdateSubProperty(u"fr", pfSimple, u"c "); },
       Property("<rdf:Alt><rdf:li xml:lang=\"x-default\">a</rdf:li><rdf:li xml:lang=\"de\">b</rdf:li>"
                "<rdf:li xml:lang=\"fr\">c </rdf:li></rdf:Alt>")},
      {"field into a structured form", kStructure,
       [](TXMPProperty& p) { p.UpdateSubProperty(u"Mode", pfOrderedArray, u"1,2"); },
       Property("<rdf:Description><exif:Fired>True</exif:Fired><exif:Mode><rdf:Seq><rdf:li>1</rdf:li>"
                "<rdf:li>2</rdf:li></rdf:Seq></exif:Mode></rdf:Description>")},
      {"empty value", kStructure, [](TXMPProperty& p) { p.UpdateSubProperty(u"Mode", pfSimple, u""); },
       Property("<rdf:Description><exif:Fired>True</exif:Fired></rdf:Description>")},
      {"new field into an array", kBag, [](TXMPProperty& p) { p.UpdateSubProperty(u"Fired", true); },
       Property("<rdf:Description/>"), "Sub-properties must be named"},
      {"missing field, existing only", kStructure, [](TXMPProperty& p) { p.UpdateSubProperty(u"New", true); },
       Property(kStructure), nullptr, P::upUpdateExisting},
      {"existing field, existing only", kStructure, [](TXMPProperty& p) { p.UpdateSubProperty(u"Fired", false); },
       Property("<rdf:Description><exif:Fired>False</exif:Fired><exif:Mode>3</exif:Mode></rdf:Description>"), nullptr,
       P::upUpdateExisting},
      {"remove", kStructure, [](TXMPProperty& p) { p.UpdateSubProperty(u"Fired", true); },
       Property("<rdf:Description><exif:Mode>3</exif:Mode></rdf:Description>"), nullptr, P::upRemove},
  };
  RunEditCases(cases);
}

TEST(XMPEditing, ASingleValueCannotGoIntoAStructure) {
  const char* const kMessage = "Cannot assign a single value to a structure property";
  const auto write = [](TXMPProperty& p) { p.WriteValue(u"v"); };
  // The refused write leaves the structure exactly as it was read.
  const TEditCase cases[] = {
      {"structure", kStructure, write, Property(kStructure), kMessage},
      // Content the model does not recognise is not overwritten either.
      {"shorthand structure", "<exif:Fired>True</exif:Fired>", write, Property("<exif:Fired>True</exif:Fired>"),
       kMessage},
  };
  RunEditCases(cases);
}

// A schema created from a namespace alone has no prefix, so adding a property fails until
// SetPreferredPrefix is called. After that, the saved property declares its namespace on its own
// element under that prefix.
TEST(XMPSchemaEditing, AddPropertyNeedsAPrefix) {
  TXMPPacket packet;
  TXMPSchema& custom = packet.FindOrAddSchema("urn:custom");
  try {
    custom.AddProperty("Name");
    ADD_FAILURE() << "no EInvalidXMPOperation";
  } catch (const EInvalidXMPOperation& e) {
    EXPECT_STREQ(e.what(), "The schema's PreferredPrefix property must be set before a new item can be added");
  }
  custom.SetPreferredPrefix("my");
  custom.AddProperty("Name").WriteValue(u"v");
  EXPECT_EQ(ElementText(SavedText(packet), "rdf:Description"),
            "<rdf:Description rdf:about=\"\"><my:Name xmlns:my=\"urn:custom\">v</my:Name></rdf:Description>");
}

TEST(XMPSchemaEditing, FindAndRemoveTakeTheFirstPropertyOfTheName) {
  TXMPPacket packet;
  // Two descriptions in the same namespace load as one exif schema with three properties in
  // document order: Flash 1, flash 2, Flash 3.
  LoadPacket(packet, PacketText("<rdf:Description xmlns:exif=\"http://ns.adobe.com/exif/1.0/\"><exif:Flash>1"
                                "</exif:Flash><exif:flash>2</exif:flash></rdf:Description><rdf:Description "
                                "xmlns:exif=\"http://ns.adobe.com/exif/1.0/\"><exif:Flash>3</exif:Flash>"
                                "</rdf:Description>"));
  TXMPSchema& exif = packet.Schemas(0);
  // Property names match exactly, and both find and remove act on the first match. After one
  // removal, Flash therefore finds the later value 3.
  EXPECT_EQ(exif.FindProperty("Flash"), &exif.Properties(0));
  EXPECT_EQ(exif.FindProperty("flash"), &exif.Properties(1));
  EXPECT_EQ(exif.FindProperty("FLASH"), nullptr);
  EXPECT_FALSE(exif.RemoveProperty(""));
  EXPECT_FALSE(exif.RemoveProperty("Missing"));
  EXPECT_TRUE(exif.RemoveProperty("Flash"));
  EXPECT_EQ(exif.FindProperty("Flash")->ReadValue(), u"3");
  const std::string text = SavedText(packet);
  EXPECT_EQ(text.find("<exif:Flash>1</exif:Flash>"), std::string::npos);
  EXPECT_NE(text.find("<exif:Flash>3</exif:Flash>"), std::string::npos);
  // Removing the two remaining properties leaves the schema empty but still present.
  EXPECT_TRUE(exif.RemoveProperty("Flash"));
  EXPECT_TRUE(exif.RemoveProperty("flash"));
  // The schema stays, so the packet is not empty.
  EXPECT_EQ(exif.PropertyCount(), 0);
  EXPECT_FALSE(packet.IsEmpty());
}

}  // namespace
}  // namespace vorlanth
