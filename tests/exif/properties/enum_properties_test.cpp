/*
 * Tests the enumerated properties: orientation of the main image and thumbnail, the Windows star
 * rating, and the one-byte FileSource and SceneType. Each setter is checked for the raw bytes and
 * data type it stores in its section, for the value read back, and for an empty container after
 * the undefined or unknown enumerator is set. Raw tag writes then probe the getters' rules for
 * values out of range or of the wrong data type. XMP mirroring is checked under every update
 * policy through the shared helper.
 */
#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "tests/support/exif_values.h"
#include "tests/support/xmp_mirror_checks.h"

namespace vorlanth {
namespace {

using enum TExifIfdKind;
using enum TExifDataType;
using enum TXMPSchemaKind;
using test::DataOf;
using test::HostBytes;
using test::MakeBytes;

// Tag ids that the orientation and rating properties read and write in these tests.
constexpr std::uint16_t kOrientation = 274;
constexpr std::uint16_t kRating = 18246;

TEST(Orientation, StoresTheOrdinalAsOneShortAndReadsOnlyKnownValues) {
  struct Case {
    TExifIfdKind kind;
    TTiffOrientation (TCustomExifData::*get)() const;
    void (TCustomExifData::*set)(TTiffOrientation);
  };
  // One row per image: the same tag id is used in the primary and the thumbnail sections, each
  // with its own getter and setter.
  const Case cases[] = {
      {ikPrimary, &TCustomExifData::Orientation, &TCustomExifData::SetOrientation},
      {ikThumbnail, &TCustomExifData::ThumbnailOrientation, &TCustomExifData::SetThumbnailOrientation},
  };
  for (const auto& c : cases) {
    TExifData data;
    (data.*c.set)(TTiffOrientation::toLeftBottom);
    // toLeftBottom is stored as the short 8 in host byte order, and it is the only tag in that
    // section.
    EXPECT_EQ(DataOf(*data.Sections(c.kind).Find(kOrientation)), HostBytes<std::uint16_t>({8}));
    EXPECT_EQ((data.*c.get)(), TTiffOrientation::toLeftBottom);
    EXPECT_EQ(data.Sections(c.kind).Count(), 1);

    // 9 is past the last orientation, so the getter reports toUndefined rather than passing the
    // raw number on, while a stored 3 maps to toBottomRight.
    data.Sections(c.kind).SetWordValue(kOrientation, 0, 9);
    EXPECT_EQ((data.*c.get)(), TTiffOrientation::toUndefined);
    data.Sections(c.kind).SetWordValue(kOrientation, 0, 3);
    EXPECT_EQ((data.*c.get)(), TTiffOrientation::toBottomRight);

    (data.*c.set)(TTiffOrientation::toUndefined);
    EXPECT_TRUE(data.IsEmpty());
  }
}

TEST(Orientation, OnlyTheMainImageIsMirrored) {
  test::ExpectMirrorUnderEveryPolicy({"Orientation",
                                      [](TExifData& d) { d.SetOrientation(TTiffOrientation::toRightTop); },
                                      {{skTIFF, "Orientation"}},
                                      "6"});
  test::ExpectMirrorUnderEveryPolicy({"Orientation undefined",
                                      [](TExifData& d) {
                                        d.SetOrientation(TTiffOrientation::toRightTop);
                                        d.SetOrientation(TTiffOrientation::toUndefined);
                                      },
                                      {{skTIFF, "Orientation"}},
                                      std::nullopt});
  // Seeds the XMP orientation and then sets and clears only the thumbnail orientation, so the
  // seeded text must survive untouched.
  TExifData data;
  data.SetXMPUpdatePolicy(TXMPUpdatePolicy::upAddOrUpdate);
  test::SeedXMP(data.XMPPacket(), {{skTIFF, "Orientation"}});
  data.SetThumbnailOrientation(TTiffOrientation::toLeftBottom);
  data.SetThumbnailOrientation(TTiffOrientation::toUndefined);
  EXPECT_EQ(test::XMPValue(data.XMPPacket(), skTIFF, "Orientation"), "old");
}

TEST(UserRating, StoresTheStarsAndMirrorsBothRatingScales) {
  struct Case {
    TWindowsStarRating rating;
    // Expected XMP text for the Microsoft Photo rating and for the XMP basic rating, where nullopt
    // means the property must be absent.
    std::optional<std::string> microsoft, basic;
  };
  using enum TWindowsStarRating;
  // The Microsoft scale maps one to five stars onto 1, 25, 50, 75 and 99, while the basic scale
  // keeps the plain star count.
  const Case cases[] = {
      {urOneStar, "1", "1"},    {urTwoStars, "25", "2"},  {urThreeStars, "50", "3"},
      {urFourStars, "75", "4"}, {urFiveStars, "99", "5"}, {urUndefined, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    TExifData data;
    data.SetUserRating(c.rating);
    EXPECT_EQ(data.UserRating(), c.rating);
    if (c.rating == urUndefined) {
      EXPECT_TRUE(data.IsEmpty());
    } else {
      // The tag holds the enumerator's numeric value as a single short.
      EXPECT_EQ(DataOf(*data.Sections(ikPrimary).Find(kRating)), HostBytes<std::uint16_t>({std::uint16_t(c.rating)}));
    }
    test::ExpectMirrorUnderEveryPolicy(
        {"microsoft", [&](TExifData& d) { d.SetUserRating(c.rating); }, {{skMicrosoftPhoto, "Rating"}}, c.microsoft});
    test::ExpectMirrorUnderEveryPolicy(
        {"basic", [&](TExifData& d) { d.SetUserRating(c.rating); }, {{skXMPBasic, "Rating"}}, c.basic});
  }
}

TEST(UserRating, StoredValueOutsideOneToFiveReadsUndefined) {
  TExifData data;
  // 6 is outside one to five, so the raw short reads as undefined.
  data.Sections(ikPrimary).SetWordValue(kRating, 0, 6);
  EXPECT_EQ(data.UserRating(), TWindowsStarRating::urUndefined);
}

TEST(UserRating, UnknownOrdinalIsRefusedBeforeAnythingChanges) {
  TExifData data;
  data.SetUserRating(TWindowsStarRating::urTwoStars);
  // The unknown ordinal 6 throws ERangeError, and the earlier two-star value is still readable, so
  // validation happens before any tag is changed.
  EXPECT_THROW(data.SetUserRating(static_cast<TWindowsStarRating>(6)), ERangeError);
  EXPECT_EQ(data.UserRating(), TWindowsStarRating::urTwoStars);
}

TEST(FileSourceAndSceneType, StoreOneUndefinedByteAndMirrorIt) {
  TExifData data;
  data.SetFileSource(TExifFileSource::fsDigitalCamera);
  data.SetSceneType(TExifSceneType::esDirectlyPhotographed);
  // Both tags are single bytes of the undefined data type: fsDigitalCamera is stored as 3 and
  // esDirectlyPhotographed as 1.
  EXPECT_EQ(data.Sections(ikExif).Find(41728)->DataType(), dtUndefined);
  EXPECT_EQ(DataOf(*data.Sections(ikExif).Find(41728)), MakeBytes({3}));
  EXPECT_EQ(DataOf(*data.Sections(ikExif).Find(41729)), MakeBytes({1}));
  EXPECT_EQ(data.FileSource(), TExifFileSource::fsDigitalCamera);
  EXPECT_EQ(data.SceneType(), TExifSceneType::esDirectlyPhotographed);

  data.SetFileSource(TExifFileSource::fsUnknown);
  data.SetSceneType(TExifSceneType::esUnknown);
  // Setting the unknown values removes both tags.
  EXPECT_TRUE(data.IsEmpty());

  test::ExpectMirrorUnderEveryPolicy({"FileSource",
                                      [](TExifData& d) { d.SetFileSource(TExifFileSource::fsFilmScanner); },
                                      {{skExif, "FileSource"}},
                                      "1"});
  test::ExpectMirrorUnderEveryPolicy({"FileSource unknown",
                                      [](TExifData& d) { d.SetFileSource(TExifFileSource::fsUnknown); },
                                      {{skExif, "FileSource"}},
                                      std::nullopt});
  test::ExpectMirrorUnderEveryPolicy({"SceneType",
                                      [](TExifData& d) { d.SetSceneType(TExifSceneType::esDirectlyPhotographed); },
                                      {{skExif, "SceneType"}},
                                      "1"});
  test::ExpectMirrorUnderEveryPolicy({"SceneType unknown",
                                      [](TExifData& d) { d.SetSceneType(TExifSceneType::esUnknown); },
                                      {{skExif, "SceneType"}},
                                      std::nullopt});
}

TEST(FileSourceAndSceneType, ReadAnyByteTypeButNotAShort) {
  TExifData data;
  // A byte-typed 2 is read and gives fsReflectionPrintScanner, while a short holding 1 is ignored,
  // so SceneType stays esUnknown.
  data.Sections(ikExif).SetByteValue(41728, 0, 2);
  data.Sections(ikExif).SetWordValue(41729, 0, 1);
  EXPECT_EQ(data.FileSource(), TExifFileSource::fsReflectionPrintScanner);
  EXPECT_EQ(data.SceneType(), TExifSceneType::esUnknown);
}

}  // namespace
}  // namespace vorlanth
