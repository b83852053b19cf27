/*
 * Tests the GPS coordinate views of an Exif container. StoreCoordinate builds a GPS-section value
 * tag from raw 32-bit numerator and denominator words, and can add a reference string one tag ID
 * below it; each test then checks what a view reads back or writes. Reading is checked through the
 * XMP text and the reference letter. Writing is checked through SetRefLetter and Assign, which
 * touch both the Exif tags and a seeded XMP property. Several tests count OnChange calls to show
 * that an assignment is reported as one change, and sealed or plain containers show that a refused
 * edit throws and still lets a later change be reported.
 */
#include "metadata/exif/views/gps_coordinate.h"

#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/views/flash_info.h"
#include "tests/support/decimal_separator.h"
#include "tests/support/exif_values.h"
#include "tests/support/sealed_exif_data.h"
#include "tests/support/xmp_mirror_checks.h"

namespace vorlanth {
namespace {

using enum TExifIfdKind;
using enum TExifDataType;
using enum TXMPSchemaKind;
using test::DataOf;
using test::HostBytes;
using test::XMPValue;

// Tag IDs within the GPS section. Each reference tag sits one below its value tag, and
// StoreCoordinate relies on that.
constexpr std::uint16_t kLatitudeRef = 1;
constexpr std::uint16_t kLatitude = 2;
constexpr std::uint16_t kLongitudeRef = 3;
constexpr std::uint16_t kLongitude = 4;
constexpr std::uint16_t kDestLatitudeRef = 19;
constexpr std::uint16_t kDestLatitude = 20;

// Stores the fractions (numerator, denominator pairs) as the value tag and,
// unless it is none, ref as the reference tag.
void StoreCoordinate(TCustomExifData& data, std::uint16_t valueID, const std::vector<std::uint32_t>& fractions,
                     std::optional<std::string> ref, TExifDataType type = dtRational) {
  test::Bytes bytes;
  for (std::uint32_t part : fractions) {
    // Each word goes in host byte order, so {35, 1, 40, 1} becomes four 32-bit words that read as
    // 35/1 and 40/1.
    const auto more = HostBytes<std::uint32_t>({part});
    bytes.insert(bytes.end(), more.begin(), more.end());
  }
  // The tag is added with a count of 0 and then filled with the bytes under the given type. A type
  // other than dtRational is passed through as it is, and the Assign tests use this.
  test::SetValue(data.Sections(ikGps).Add(valueID, type, 0), type, bytes);
  // valueID - 1 is the reference tag: kLatitude 2 gives kLatitudeRef 1. A nullopt ref writes no
  // reference tag.
  if (ref) data.Sections(ikGps).SetStringValue(static_cast<std::uint16_t>(valueID - 1), *ref);
}

// Each view of a TExifData reports its own value tag ID, its reference tag ID and the XMP property
// name it mirrors to. In every listed case the reference ID is one below the value ID.
TEST(GPSCoordinate, ViewsOfTheContainerKnowTheirTagsAndXMPNames) {
  TExifData data;
  struct Case {
    const TGPSCoordinate& view;
    std::uint16_t value, ref;
    std::string_view name;
  };
  const Case cases[] = {
      {data.GPSLatitude(), 2, 1, "GPSLatitude"},
      {data.GPSLongitude(), 4, 3, "GPSLongitude"},
      {data.GPSDestLatitude(), 20, 19, "GPSDestLatitude"},
      {data.GPSDestLongitude(), 22, 21, "GPSDestLongitude"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.view.ValueTagID(), c.value);
    EXPECT_EQ(c.view.RefTagID(), c.ref);
    EXPECT_EQ(c.view.XMPName(), c.name);
  }
}

// XMP's two forms: "DDD,MM,SSk" for whole numbers, else "DDD,MM.mmk"; a
// reader takes the second comma's field as whole seconds, so a fraction
// there ("42/100") would move the place.
TEST(GPSCoordinate, XMPTextFollowsTheTwoFormsOfAnXMPCoordinate) {
  struct Case {
    const char* label;
    std::vector<std::uint32_t> fractions;
    std::optional<std::string> ref;
    std::string expected;
  };
  // Worked examples: 4212/100 seconds is 42.12, and 35 minutes plus 42.12/60 gives 35.702.
  // 645599999/100000000 seconds is about 6.456, which gives 53.1076 minutes. 4750/100 degrees
  // folds its half degree into 30 minutes. A zero denominator drops the seconds, but in the
  // minutes or degrees it empties the whole text.
  const Case cases[] = {
      {"whole seconds", {35, 1, 40, 1, 25, 1}, "N", "35,40,25N"},
      {"whole over another denominator", {51, 1, 1, 1, 3000, 100}, "N", "51,1,30N"},
      {"seconds with a fraction", {47, 1, 35, 1, 4212, 100}, "N", "47,35.702N"},
      {"hundredth of a second kept", {11, 1, 53, 1, 645599999, 100000000}, "E", "11,53.1076E"},
      {"minutes as a number", {35, 1, 3075, 100}, "N", "35,30.75N"},
      {"degrees with a fraction", {4750, 100, 0, 1, 0, 1}, "N", "47,30N"},
      {"seconds missing", {35, 1, 3075, 100, 5, 0}, "N", "35,30.75N"},
      {"minutes read unsigned", {35, 1, 0xFFFFFFFF, 1}, "S", "35,4294967295S"},
      {"whole reference text", {35, 1, 40, 1, 0, 1}, "North", "35,40,0North"},
      {"no reference", {35, 1, 40, 1, 30, 1}, std::nullopt, "35,40,30"},
      {"degrees only", {35, 1}, "N", ""},
      {"minutes missing", {35, 1, 40, 0, 30, 1}, "N", ""},
      {"degrees missing", {35, 0, 40, 1, 30, 1}, "N", ""},
  };
  // Each case gets a fresh container, so no tag carries over from the previous case.
  for (const auto& c : cases) {
    TExifData data;
    StoreCoordinate(data, kLatitude, c.fractions, c.ref);
    EXPECT_EQ(data.GPSLatitude().XMPText(), c.expected) << c.label;
  }
  // When the decimal separator is a comma, the minutes still use a full stop, because the comma
  // already separates the fields of the XMP form.
  TExifData data;
  StoreCoordinate(data, kLatitude, {35, 1, 3075, 100}, "N");
  test::TDecimalSeparatorScope comma(',');
  EXPECT_EQ(data.GPSLatitude().XMPText(), "35,30.75N");
}

// RefLetter reads only an ASCII-typed reference tag and returns its first character upper-cased.
// It returns none for an empty string, a tag of another type, or no tag.
TEST(GPSCoordinate, RefLetterIsTheFirstCharacterUpperCased) {
  struct Case {
    const char* label;
    TExifDataType type;
    test::Bytes bytes;
    std::optional<char> expected;
  };
  const Case cases[] = {
      {"lower case", dtAscii, test::BytesOf(std::string_view("s\0", 2)), 'S'},
      {"whole word", dtAscii, test::BytesOf(std::string_view("West\0", 5)), 'W'},
      {"terminator only", dtAscii, test::MakeBytes({0}), std::nullopt},
      {"not ASCII", dtByte, test::MakeBytes({'N', 0}), std::nullopt},
  };
  for (const auto& c : cases) {
    TExifData data;
    test::SetValue(data.Sections(ikGps).Add(kLatitudeRef, c.type, 0), c.type, c.bytes);
    EXPECT_EQ(data.GPSLatitude().RefLetter(), c.expected) << c.label;
  }
  // With no reference tag at all there is no letter.
  TExifData data;
  EXPECT_EQ(data.GPSLatitude().RefLetter(), std::nullopt);
}

// SetRefLetter stores the letter upper-cased. When a coordinate is present, it rewrites the XMP
// text with the new letter in place of any old reference text, even a whole word. With no value
// tag, the seeded XMP stays as it was.
TEST(GPSCoordinate, SetRefLetterReplacesTheTrailingLettersOfTheXMPText) {
  struct Case {
    const char* label;
    std::vector<std::uint32_t> fractions;
    std::optional<std::string> refBefore;
    std::optional<std::string> expectedXMP;  // none: XMP left alone
  };
  const Case cases[] = {
      {"letter replaced", {35, 1, 40, 1, 2565, 100}, "N", "35,40.4275S"},
      {"word replaced", {35, 1, 3075, 100}, "North", "35,30.75S"},
      {"letter added", {35, 1, 40, 1, 30, 1}, std::nullopt, "35,40,30S"},
      {"no coordinate", {}, "N", std::nullopt},
  };
  for (const auto& c : cases) {
    TExifData data;
    StoreCoordinate(data, kLatitude, c.fractions, c.refBefore);
    // The seeded placeholder reads back as "old", which is what the none cases expect.
    test::SeedXMP(data.XMPPacket(), {{skExif, "GPSLatitude"}});
    data.GPSLatitude().SetRefLetter('s');
    EXPECT_EQ(data.Sections(ikGps).GetStringValue(kLatitudeRef), "S") << c.label;
    EXPECT_EQ(XMPValue(data.XMPPacket(), skExif, "GPSLatitude"), c.expectedXMP.value_or("old")) << c.label;
  }
}

// Passing no letter deletes only the reference tag. The value tag stays, while the mirrored XMP
// property is removed.
TEST(GPSCoordinate, NoRefLetterRemovesTheTagAndTheXMPProperty) {
  TExifData data;
  StoreCoordinate(data, kLatitude, {35, 1, 40, 1}, "N");
  test::SeedXMP(data.XMPPacket(), {{skExif, "GPSLatitude"}});
  data.GPSLatitude().SetRefLetter(std::nullopt);
  EXPECT_EQ(data.Sections(ikGps).Find(kLatitudeRef), nullptr);
  EXPECT_NE(data.Sections(ikGps).Find(kLatitude), nullptr);
  EXPECT_EQ(XMPValue(data.XMPPacket(), skExif, "GPSLatitude"), std::nullopt);
}

// A non-ASCII letter throws ENotOnlyASCIIError, and the stored 'N' is still read afterwards.
TEST(GPSCoordinate, NonAsciiLetterIsRefusedWhileAsciiIsEnforced) {
  TExifData data;
  StoreCoordinate(data, kLatitude, {35, 1, 40, 1}, "N");
  EXPECT_THROW(data.GPSLatitude().SetRefLetter('\xE9'), ENotOnlyASCIIError);
  EXPECT_EQ(data.GPSLatitude().RefLetter(), 'N');
}

// Assign copies the source's value bytes and data type over a target tag of another type and
// length, along with the upper-cased letter. The single OnChange call shows the whole copy is
// reported once.
TEST(GPSCoordinate, AssignCopiesTheValueTagAndTheLetterInOneChange) {
  struct Case {
    const char* label;
    TExifDataType type;
    std::optional<std::string> sourceRef;
    std::optional<std::string> expectedRef;
    std::optional<std::string> expectedXMP;
  };
  const Case cases[] = {
      {"letter upper-cased", dtRational, "s", "S", "35,40.4275S"},
      {"no letter", dtRational, std::nullopt, std::nullopt, std::nullopt},
      {"type copied as it is", dtSRational, "N", "N", "35,40.4275N"},
  };
  for (const auto& c : cases) {
    TExifData source, target;
    StoreCoordinate(source, kLatitude, {35, 1, 40, 1, 2565, 100}, c.sourceRef, c.type);
    // The target starts with a one-value dtShort tag, so the copy has to replace both its type and
    // its size.
    StoreCoordinate(target, kLatitude, {1, 1}, "N", dtShort);
    // Under upAddOrUpdate the seeded property is expected to take the copied text.
    target.SetXMPUpdatePolicy(TXMPUpdatePolicy::upAddOrUpdate);
    test::SeedXMP(target.XMPPacket(), {{skExif, "GPSLatitude"}});
    int changes = 0;
    target.SetOnChange([&](TObject*) { ++changes; });
    target.SetGPSLatitude(&source.GPSLatitude());
    EXPECT_EQ(changes, 1) << c.label;
    const TExifTag* value = target.Sections(ikGps).Find(kLatitude);
    ASSERT_NE(value, nullptr) << c.label;
    EXPECT_EQ(value->DataType(), c.type) << c.label;
    EXPECT_EQ(DataOf(*value), DataOf(*source.Sections(ikGps).Find(kLatitude))) << c.label;
    const TExifTag* ref = target.Sections(ikGps).Find(kLatitudeRef);
    // A missing reference tag compares as nullopt, so the "no letter" case expects the target's
    // old "N" to be gone.
    EXPECT_EQ(ref ? std::optional(target.Sections(ikGps).GetStringValue(kLatitudeRef)) : std::nullopt, c.expectedRef)
        << c.label;
    EXPECT_EQ(XMPValue(target.XMPPacket(), skExif, "GPSLatitude"), c.expectedXMP) << c.label;
  }
}

// A source with only a reference tag counts as no coordinate, the same as a null source. Both
// latitude tags go, the two longitude tags remain, and the XMP property is removed.
TEST(GPSCoordinate, AssignWithoutASourceValueRemovesBothTagsAndTheXMPProperty) {
  for (bool withSource : {true, false}) {
    TExifData source, target;
    source.Sections(ikGps).SetStringValue(kLatitudeRef, "N");
    StoreCoordinate(target, kLatitude, {35, 1, 40, 1}, "N");
    StoreCoordinate(target, kLongitude, {135, 1, 40, 1}, "E");
    test::SeedXMP(target.XMPPacket(), {{skExif, "GPSLatitude"}});
    target.GPSLatitude().Assign(withSource ? &source.GPSLatitude() : nullptr);
    EXPECT_EQ(target.Sections(ikGps).Find(kLatitude), nullptr);
    EXPECT_EQ(target.Sections(ikGps).Find(kLatitudeRef), nullptr);
    EXPECT_EQ(target.Sections(ikGps).Count(), 2);
    EXPECT_EQ(XMPValue(target.XMPPacket(), skExif, "GPSLatitude"), std::nullopt);
  }
}

// Latitude and longitude views refuse each other, as do views of other classes, with
// EConvertError. The latitude and all four tags are left as they were.
TEST(GPSCoordinate, LatitudeAndLongitudeRefuseEachOther) {
  TExifData data;
  StoreCoordinate(data, kLatitude, {35, 1, 40, 1}, "N");
  StoreCoordinate(data, kLongitude, {135, 1, 40, 1}, "E");
  EXPECT_THROW(data.GPSLatitude().Assign(data.GPSLongitude()), EConvertError);
  EXPECT_THROW(data.GPSDestLongitude().Assign(data.GPSLatitude()), EConvertError);
  EXPECT_THROW(data.GPSLatitude().Assign(data.Flash()), EConvertError);
  // Two fractions give the DDD,MM form, here with whole minutes.
  EXPECT_EQ(data.GPSLatitude().XMPText(), "35,40N");
  EXPECT_EQ(data.Sections(ikGps).Count(), 4);
}

// Between coordinates of different tags the source's own coordinate is
// copied, so within one container the destination becomes the position.
TEST(GPSCoordinate, AssignBetweenDifferentTagsCopiesTheSourcesOwnCoordinate) {
  TExifData data;
  StoreCoordinate(data, kLatitude, {35, 1, 40, 1, 30, 1}, "N");
  StoreCoordinate(data, kDestLatitude, {10, 1, 20, 1, 30, 1}, "S");
  data.SetGPSDestLatitude(&data.GPSLatitude());
  EXPECT_EQ(DataOf(*data.Sections(ikGps).Find(kDestLatitude)), DataOf(*data.Sections(ikGps).Find(kLatitude)));
  EXPECT_EQ(data.Sections(ikGps).GetStringValue(kDestLatitudeRef), "N");

  // Across containers, a destination view copies into a plain latitude as well, and its letter
  // comes with it.
  TExifData other;
  StoreCoordinate(other, kDestLatitude, {1, 1, 2, 1, 3, 1}, "S");
  data.SetGPSLatitude(&other.GPSDestLatitude());
  EXPECT_EQ(data.GPSLatitude().XMPText(), "1,2,3S");
}

// The source's lower-case "w" reaches the mirrored text upper-cased under each policy.
TEST(GPSCoordinate, MirrorFollowsThePolicy) {
  TExifData source;
  StoreCoordinate(source, kLongitude, {135, 1, 40, 1, 30, 1}, "w");
  test::ExpectMirrorUnderEveryPolicy({"GPSLongitude",
                                      [&](TExifData& d) { d.SetGPSLongitude(&source.GPSLongitude()); },
                                      {{skExif, "GPSLongitude"}},
                                      "135,40,30W"});
}

// A sealed container refuses a coordinate that outgrows the stored one. The assign throws and
// OnChange is not called, yet the next SetModified reports a change, so the bracket the assign
// opened was closed. The stored one-fraction latitude reads as no XMP text.
TEST(GPSCoordinate, FailedAssignInAPlainContainerClosesItsBracket) {
  TExifData source;
  StoreCoordinate(source, kLatitude, {35, 1, 40, 1, 30, 1}, "N");
  test::TSealedExifData read;
  StoreCoordinate(read, kLatitude, {35, 1}, "N");
  read.Seal();
  int changes = 0;
  read.SetOnChange([&](TObject*) { ++changes; });
  EXPECT_THROW(read.SetGPSLatitude(&source.GPSLatitude()), EIllegalEditOfExifData);
  EXPECT_EQ(changes, 0);
  read.SetModified(true);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(read.GPSLatitude().XMPText(), "");

  // A plain TCustomExifData refuses the edit outright.
  TCustomExifData plain;
  EXPECT_THROW(plain.SetGPSLatitude(&source.GPSLatitude()), EIllegalEditOfExifData);
}

}  // namespace
}  // namespace vorlanth
