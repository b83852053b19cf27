/*
 * Checks the text properties of the EXIF container. ASCII properties become zero-terminated
 * dtAscii tags in the primary or Exif section, and wide properties become UTF-16 little-endian
 * dtByte tags in the primary section. Each table row pairs a property with its section, tag id,
 * member-pointer getter and setter, and the XMP properties it should mirror. Table-driven tests
 * loop over the rows and call through those member pointers. Mirroring goes through
 * ExpectMirrorUnderEveryPolicy, which takes a label, an edit to run, the expected mirrors and the
 * expected value, or nullopt for removal.
 */
#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/properties/named_tag_ids.h"
#include "metadata/exif/tag_ids.h"
#include "tests/support/exif_values.h"
#include "tests/support/sealed_exif_data.h"
#include "tests/support/xmp_mirror_checks.h"

namespace vorlanth {
namespace {

using enum TExifIfdKind;
using enum TXMPSchemaKind;
using enum TXMPPropertyForm;
using test::BytesOf;
using test::DataOf;
using test::ExpectMirrorUnderEveryPolicy;
using test::XMPValue;

// One ASCII text property. Name only labels failures, and kind and id locate the tag. Get and set
// are member pointers into TCustomExifData so one loop can drive every row. Mirrors lists the XMP
// properties the setter must write; it is empty when the property writes no XMP.
struct AsciiProperty {
  const char* name;
  TExifIfdKind kind;
  std::uint16_t id;
  std::string (TCustomExifData::*get)() const;
  void (TCustomExifData::*set)(std::string_view);
  std::vector<TXMPMirror> mirrors;
};

const AsciiProperty kAsciiProperties[] = {
    {"CameraMake", ikPrimary, 271, &TCustomExifData::CameraMake, &TCustomExifData::SetCameraMake, {{skTIFF, "Make"}}},
    {"CameraModel",
     ikPrimary,
     272,
     &TCustomExifData::CameraModel,
     &TCustomExifData::SetCameraModel,
     {{skTIFF, "Model"}}},
    {"Copyright",
     ikPrimary,
     33432,
     &TCustomExifData::Copyright,
     &TCustomExifData::SetCopyright,
     {{skDublinCore, "rights", pfAlternatives}}},
    {"ImageDescription",
     ikPrimary,
     270,
     &TCustomExifData::ImageDescription,
     &TCustomExifData::SetImageDescription,
     {{skDublinCore, "description", pfAlternatives}}},
    {"Software",
     ikPrimary,
     305,
     &TCustomExifData::Software,
     &TCustomExifData::SetSoftware,
     {{skXMPBasic, "CreatorTool"}, {skTIFF, "Software"}}},
    {"ImageUniqueID",
     ikExif,
     42016,
     &TCustomExifData::ImageUniqueID,
     &TCustomExifData::SetImageUniqueID,
     {{skExif, "ImageUniqueID"}}},
    {"RelatedSoundFile",
     ikExif,
     40964,
     &TCustomExifData::RelatedSoundFile,
     &TCustomExifData::SetRelatedSoundFile,
     {{skExif, "RelatedSoundFile"}}},
    {"SpectralSensitivity",
     ikExif,
     34852,
     &TCustomExifData::SpectralSensitivity,
     &TCustomExifData::SetSpectralSensitivity,
     {{skExif, "SpectralSensitivity"}}},
    {"SubsecTime", ikExif, 37520, &TCustomExifData::SubsecTime, &TCustomExifData::SetSubsecTime, {}},
    {"SubsecTimeOriginal",
     ikExif,
     37521,
     &TCustomExifData::SubsecTimeOriginal,
     &TCustomExifData::SetSubsecTimeOriginal,
     {}},
    {"SubsecTimeDigitized",
     ikExif,
     37522,
     &TCustomExifData::SubsecTimeDigitized,
     &TCustomExifData::SetSubsecTimeDigitized,
     {}},
};

// "Ab 1" must become a dtAscii tag of 5 bytes, the four characters plus a zero terminator. The
// getter returns the text without that terminator.
TEST(AsciiProperties, StoreTheTextWithItsTerminatorAndReadItBack) {
  for (const auto& p : kAsciiProperties) {
    TExifData data;
    (data.*p.set)("Ab 1");
    const TExifTag* tag = data.Sections(p.kind).Find(p.id);
    ASSERT_NE(tag, nullptr) << p.name;
    EXPECT_EQ(tag->DataType(), TExifDataType::dtAscii) << p.name;
    EXPECT_EQ(DataOf(*tag), BytesOf(std::string_view("Ab 1\0", 5))) << p.name;
    EXPECT_EQ((data.*p.get)(), "Ab 1") << p.name;

    (data.*p.set)("");
    // The fresh container held only this tag, so IsEmpty shows that the empty text removes the tag
    // instead of storing a lone terminator.
    EXPECT_TRUE(data.IsEmpty()) << p.name;
    EXPECT_EQ((data.*p.get)(), "") << p.name;
  }
}

TEST(AsciiProperties, MirrorTheirTextAndRemoveItWithTheEmptyText) {
  for (const auto& p : kAsciiProperties) {
    // Each property runs twice under every XMP update policy. The first run must write "Ab 1" to
    // each mirror; the second sets the text and then clears it, and must leave no mirror behind.
    ExpectMirrorUnderEveryPolicy({p.name, [&](TExifData& data) { (data.*p.set)("Ab 1"); }, p.mirrors, "Ab 1"});
    ExpectMirrorUnderEveryPolicy({std::string(p.name) + " cleared",
                                  [&](TExifData& data) {
                                    (data.*p.set)("Ab 1");
                                    (data.*p.set)("");
                                  },
                                  p.mirrors, std::nullopt});
  }
}

// The sub-second rows have no mirrors. Even with the add-or-update policy set, writing all three
// must leave the XMP packet empty.
TEST(AsciiProperties, SubSecondTextsTouchNoXMP) {
  TExifData data;
  data.SetXMPUpdatePolicy(TXMPUpdatePolicy::upAddOrUpdate);
  data.SetSubsecTime("5");
  data.SetSubsecTimeOriginal("25");
  data.SetSubsecTimeDigitized("125");
  EXPECT_TRUE(data.XMPPacket().IsEmpty());
}

// The getters check the data type. A dtByte tag at 271 or a dtUndefined tag at 42016 exists but
// reads as empty text.
TEST(AsciiProperties, TagOfAnotherTypeReadsEmpty) {
  TExifData data;
  data.Sections(ikPrimary).Add(271, TExifDataType::dtByte, 3);
  data.Sections(ikExif).Add(42016, TExifDataType::dtUndefined, 4);
  EXPECT_EQ(data.CameraMake(), "");
  EXPECT_EQ(data.ImageUniqueID(), "");
}

// The ASCII check runs before anything changes, so after the throw both the tag and tiff:Make
// still hold "Old". With SetEnforceASCII(false) the UTF-8 bytes are stored and mirrored as given.
TEST(AsciiProperties, NonAsciiTextIsRefusedAndLeavesTagAndXMPAsTheyWere) {
  TExifData data;
  data.SetXMPUpdatePolicy(TXMPUpdatePolicy::upAddOrUpdate);
  data.SetCameraMake("Old");
  EXPECT_THROW(data.SetCameraMake("Caf\xC3\xA9"), ENotOnlyASCIIError);
  EXPECT_EQ(data.CameraMake(), "Old");
  EXPECT_EQ(XMPValue(data.XMPPacket(), skTIFF, "Make"), "Old");

  data.SetEnforceASCII(false);
  data.SetCameraMake("Caf\xC3\xA9");
  EXPECT_EQ(data.CameraMake(), "Caf\xC3\xA9");
  EXPECT_EQ(XMPValue(data.XMPPacket(), skTIFF, "Make"), "Caf\xC3\xA9");
}

// A TCustomExifData refuses to create tags. The sealed data keeps the size it was read with:
// "Canon" took 6 bytes with its terminator, so "Sony" (5) fits. "Panasonic" (10) throws and leaves
// "Sony".
TEST(AsciiProperties, PlainContainerRefusesToCreateOrEnlargeTheTag) {
  TCustomExifData plain;
  EXPECT_THROW(plain.SetCameraMake("Canon"), EIllegalEditOfExifData);
  EXPECT_THROW(plain.SetImageUniqueID("0123"), EIllegalEditOfExifData);

  test::TSealedExifData read;
  read.SetCameraMake("Canon");
  read.Seal();
  read.SetCameraMake("Sony");  // fits the size it was read with
  EXPECT_EQ(read.CameraMake(), "Sony");
  EXPECT_THROW(read.SetCameraMake("Panasonic"), EIllegalEditOfExifData);
  EXPECT_EQ(read.CameraMake(), "Sony");
}

// Clearing the description leaves dc:description alone while the XP subject
// still feeds it, unless the policy removes everything anyway.
TEST(ImageDescription, EmptyTextSparesTheDescriptionThatTheXPSubjectFeeds) {
  // In each case, expected is dc:description after the second SetImageDescription; nullopt means
  // the property was removed.
  struct Case {
    const char* label;
    TXMPUpdatePolicy policy;
    std::optional<TExifDataType> subjectType;  // none: no XP subject tag
    int subjectCount;
    const char* newText;
    std::optional<std::string> expected;
  };
  using enum TXMPUpdatePolicy;
  using enum TExifDataType;
  // The cases show that an XP subject of any data type counts, but one with zero elements does
  // not.
  const Case cases[] = {
      {"subject kept", upUpdateExisting, dtByte, 4, "", "old"},
      {"any subject type counts", upUpdateExisting, dtShort, 1, "", "old"},
      {"under add-or-update", upAddOrUpdate, dtByte, 4, "", "old"},
      {"subject without elements", upUpdateExisting, dtByte, 0, "", std::nullopt},
      {"without subject", upUpdateExisting, std::nullopt, 0, "", std::nullopt},
      {"upRemove removes", upRemove, dtByte, 4, "", std::nullopt},
      {"new text is written", upUpdateExisting, dtByte, 4, "New", "New"},
  };
  for (const auto& c : cases) {
    TExifData data;
    data.SetImageDescription("Old");
    // The XP subject tag is added with the chosen type and count but no data of its own.
    if (c.subjectType) data.Sections(ikPrimary).Add(tagids::XPSubject, *c.subjectType, c.subjectCount);
    // Seeding dc:description lets each case see whether the second SetImageDescription keeps,
    // replaces or removes it.
    test::SeedXMP(data.XMPPacket(), {{skDublinCore, "description", pfAlternatives}});
    data.SetXMPUpdatePolicy(c.policy);
    data.SetImageDescription(c.newText);
    EXPECT_EQ(data.ImageDescription(), c.newText) << c.label;
    EXPECT_EQ(XMPValue(data.XMPPacket(), skDublinCore, "description"), c.expected) << c.label;
  }
}

// Like AsciiProperty but without a section kind, since every wide property is looked up in the
// primary section.
struct WideProperty {
  const char* name;
  std::uint16_t id;
  std::u16string (TCustomExifData::*get)() const;
  void (TCustomExifData::*set)(std::u16string_view);
  std::vector<TXMPMirror> mirrors;
};

const WideProperty kWideProperties[] = {
    {"Title", 40091, &TCustomExifData::Title, &TCustomExifData::SetTitle, {{skDublinCore, "title", pfAlternatives}}},
    {"Keywords",
     40094,
     &TCustomExifData::Keywords,
     &TCustomExifData::SetKeywords,
     {{skDublinCore, "subject", pfUnorderedArray}, {skMicrosoftPhoto, "LastKeywordXMP", pfUnorderedArray}}},
    {"Subject",
     40095,
     &TCustomExifData::Subject,
     &TCustomExifData::SetSubject,
     {{skDublinCore, "description", pfAlternatives}}},
};

// "Grüße" is 5 UTF-16 units plus a zero unit, so 6 units take 12 bytes, low byte first. ü and ß
// fit in the low byte, so each high byte is 0. The mirrors receive the same text as UTF-8.
TEST(WideTextProperties, StoreUtf16LittleEndianWithAZeroUnitAndMirrorTheText) {
  const std::u16string text = u"Gr\u00FC\u00DFe";
  for (const auto& p : kWideProperties) {
    TExifData data;
    (data.*p.set)(text);
    const TExifTag* tag = data.Sections(ikPrimary).Find(p.id);
    ASSERT_NE(tag, nullptr) << p.name;
    EXPECT_EQ(tag->DataType(), TExifDataType::dtByte) << p.name;
    EXPECT_EQ(tag->ElementCount(), 12) << p.name;
    EXPECT_EQ(DataOf(*tag), test::MakeBytes({'G', 0, 'r', 0, 0xFC, 0, 0xDF, 0, 'e', 0, 0, 0})) << p.name;
    EXPECT_EQ((data.*p.get)(), text) << p.name;
    (data.*p.set)(u"");
    EXPECT_TRUE(data.IsEmpty()) << p.name;

    ExpectMirrorUnderEveryPolicy({p.name, [&](TExifData& d) { (d.*p.set)(text); }, p.mirrors, "Gr\u00FC\u00DFe"});
  }
}

// The Keywords tag keeps the text as given. Each mirror becomes an unordered array split at both
// ';' and ',', so "sea;sand,sun" gives three items in that order.
TEST(WideTextProperties, KeywordsBecomeOneArrayItemEach) {
  TExifData data;
  data.SetXMPUpdatePolicy(TXMPUpdatePolicy::upAddOrUpdate);
  data.SetKeywords(u"sea;sand,sun");
  EXPECT_EQ(data.Keywords(), u"sea;sand,sun");
  for (TXMPSchemaKind kind : {skDublinCore, skMicrosoftPhoto}) {
    TXMPSchema* schema = data.XMPPacket().FindSchema(kind);
    ASSERT_NE(schema, nullptr);
    TXMPProperty* keywords = schema->FindProperty(kind == skDublinCore ? "subject" : "LastKeywordXMP");
    ASSERT_NE(keywords, nullptr);
    EXPECT_EQ(keywords->Form(), pfUnorderedArray);
    ASSERT_EQ(keywords->SubPropertyCount(), 3);
    EXPECT_EQ(keywords->SubProperties(0).ReadValue(), u"sea");
    EXPECT_EQ(keywords->SubProperties(1).ReadValue(), u"sand");
    EXPECT_EQ(keywords->SubProperties(2).ReadValue(), u"sun");
  }
}

// A one-element byte tag holds no whole UTF-16 unit and reads empty. A dtUndefined tag has the
// wrong type and reads empty too.
TEST(WideTextProperties, ByteTagOfOneElementOrAnotherTypeReadsEmpty) {
  TExifData data;
  data.Sections(ikPrimary).Add(40091, TExifDataType::dtByte, 1);
  data.Sections(ikPrimary).Add(40095, TExifDataType::dtUndefined, 4);
  EXPECT_EQ(data.Title(), u"");
  EXPECT_EQ(data.Subject(), u"");
}

}  // namespace
}  // namespace vorlanth
