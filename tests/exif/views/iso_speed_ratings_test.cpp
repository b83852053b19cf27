/*
 * Tests the ISO speed ratings view, whose ratings live in a dtShort tag in the Exif section. They
 * are copied by the container's setter or by Assign, and mirrored into XMP as an ordered array
 * with one item per rating. Only SHORT ratings count: a tag of another type reads as no ratings
 * and, when copied, clears the target and its XMP. Sealed and plain containers show where a write
 * is refused.
 */
#include "metadata/exif/views/iso_speed_ratings.h"

#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/views/resolution.h"
#include "tests/support/exif_values.h"
#include "tests/support/sealed_exif_data.h"
#include "tests/support/xmp_mirror_checks.h"

namespace vorlanth {
namespace {

using enum TExifIfdKind;
using enum TExifDataType;
using test::DataOf;
using test::HostBytes;
using test::XMPValue;

constexpr std::uint16_t kISO = 34855;

TEST(ISOSpeedRatings, AssignCopiesShortRatingsAndMirrorsThemAsItems) {
  struct Case {
    const char* label;
    std::optional<TExifDataType> targetBefore;
    test::Bytes ratings;
    const char* text;
  };
  // The target may start with a three-value tag of another type or length. The copy replaces it
  // with a SHORT tag holding exactly the source's bytes.
  const Case cases[] = {
      {"two ratings", std::nullopt, HostBytes<std::uint16_t>({100, 200}), "100,200"},
      {"one rating", std::nullopt, HostBytes<std::uint16_t>({400}), "400"},
      {"over a LONG tag", dtLong, HostBytes<std::uint16_t>({100, 200}), "100,200"},
      {"over a longer SHORT tag", dtShort, HostBytes<std::uint16_t>({800}), "800"},
  };
  for (const auto& c : cases) {
    TExifData source, target;
    test::SetValue(source.Sections(ikExif).Add(kISO, dtShort, 0), dtShort, c.ratings);
    if (c.targetBefore) target.Sections(ikExif).Add(kISO, *c.targetBefore, 3);
    target.SetXMPUpdatePolicy(TXMPUpdatePolicy::upAddOrUpdate);
    target.SetISOSpeedRatings(&source.ISOSpeedRatings());
    const TExifTag* tag = target.Sections(ikExif).Find(kISO);
    ASSERT_NE(tag, nullptr) << c.label;
    EXPECT_EQ(tag->DataType(), dtShort) << c.label;
    EXPECT_EQ(DataOf(*tag), c.ratings) << c.label;
    EXPECT_EQ(target.ISOSpeedRatings().AsString(), c.text) << c.label;

    TXMPProperty* items = target.XMPPacket().FindSchema(TXMPSchemaKind::skExif)->FindProperty("ISOSpeedRatings");
    ASSERT_NE(items, nullptr) << c.label;
    EXPECT_EQ(items->Form(), TXMPPropertyForm::pfOrderedArray) << c.label;
    // Each SHORT rating takes two bytes, so the byte count halved gives the number of array items.
    EXPECT_EQ(items->SubPropertyCount(), static_cast<int>(c.ratings.size() / 2)) << c.label;
    EXPECT_EQ(Utf16ToUtf8(items->ReadValue()), c.text) << c.label;
  }
}

TEST(ISOSpeedRatings, SourceWithoutShortRatingsClearsTagAndXMP) {
  struct Case {
    const char* label;
    std::optional<TExifDataType> sourceType;
    bool noSource;
  };
  // A LONG source, a source with no tag, and a null source all empty the target, removing the tag
  // and the XMP array.
  const Case cases[] = {
      {"LONG ratings", dtLong, false}, {"no ratings", std::nullopt, false}, {"no source", std::nullopt, true}};
  for (const auto& c : cases) {
    TExifData source, target;
    if (c.sourceType) source.Sections(ikExif).Add(kISO, *c.sourceType, 1);
    target.SetXMPUpdatePolicy(TXMPUpdatePolicy::upAddOrUpdate);
    target.Sections(ikExif).SetWordValue(kISO, 0, 100);
    target.XMPPacket().UpdateProperty(TXMPSchemaKind::skExif, "ISOSpeedRatings", TXMPPropertyForm::pfOrderedArray,
                                      u"100");
    target.SetISOSpeedRatings(c.noSource ? nullptr : &source.ISOSpeedRatings());
    EXPECT_TRUE(target.IsEmpty()) << c.label;
    EXPECT_EQ(XMPValue(target.XMPPacket(), TXMPSchemaKind::skExif, "ISOSpeedRatings"), std::nullopt) << c.label;
  }
}

// A LONG tag is not read as ratings, so the text is empty.
TEST(ISOSpeedRatings, RatingsOfAnotherTypeReadAsNone) {
  TExifData data;
  data.Sections(ikExif).SetLongWordValue(kISO, 0, 100);
  EXPECT_EQ(data.ISOSpeedRatings().AsString(), "");
}

TEST(ISOSpeedRatings, MirrorFollowsThePolicy) {
  TExifData source;
  source.Sections(ikExif).SetWordValue(kISO, 0, 100);
  source.Sections(ikExif).SetWordValue(kISO, 1, 200);
  test::ExpectMirrorUnderEveryPolicy({"ISOSpeedRatings",
                                      [&](TExifData& d) { d.SetISOSpeedRatings(&source.ISOSpeedRatings()); },
                                      {{TXMPSchemaKind::skExif, "ISOSpeedRatings", TXMPPropertyForm::pfOrderedArray}},
                                      "100,200"});
}

// The container's setter skips its own view; the view's own Assign does not,
// and a LONG tag copied onto itself counts as no ratings.
TEST(ISOSpeedRatings, ContainerSetterLeavesItsOwnViewAlone) {
  TExifData data;
  data.Sections(ikExif).SetLongWordValue(kISO, 0, 100);
  // Given its own view, the setter does nothing, so the LONG tag stays.
  data.SetISOSpeedRatings(&data.ISOSpeedRatings());
  EXPECT_NE(data.Sections(ikExif).Find(kISO), nullptr);
  // Assign from itself does run, and LONG reads as no ratings, so the tag is removed.
  data.ISOSpeedRatings().Assign(data.ISOSpeedRatings());
  EXPECT_EQ(data.Sections(ikExif).Find(kISO), nullptr);
}

TEST(ISOSpeedRatings, AssignOfAnotherClassRaises) {
  TExifData data;
  EXPECT_THROW(data.ISOSpeedRatings().Assign(data.Resolution()), EConvertError);
}

// A plain TCustomExifData refuses the edit outright. A sealed one takes new ratings only where
// they fit.
TEST(ISOSpeedRatings, PlainContainerTakesRatingsOnlyWhereTheyFit) {
  TExifData source;
  source.Sections(ikExif).SetWordValue(kISO, 0, 100);
  TCustomExifData plain;
  EXPECT_THROW(plain.SetISOSpeedRatings(&source.ISOSpeedRatings()), EIllegalEditOfExifData);

  test::TSealedExifData read;
  // The sealed tag starts with room for one SHORT.
  read.Sections(ikExif).Add(kISO, dtShort, 1);
  read.Seal();
  source.Sections(ikExif).SetWordValue(kISO, 1, 200);
  read.SetISOSpeedRatings(&source.ISOSpeedRatings());  // four bytes always fit
  EXPECT_EQ(read.ISOSpeedRatings().AsString(), "100,200");
  source.Sections(ikExif).SetWordValue(kISO, 2, 400);
  // Three ratings, six bytes, are refused, and the two ratings already copied stay.
  EXPECT_THROW(read.SetISOSpeedRatings(&source.ISOSpeedRatings()), EIllegalEditOfExifData);
  EXPECT_EQ(read.ISOSpeedRatings().AsString(), "100,200");
}

}  // namespace
}  // namespace vorlanth
