/*
 * Tests the object-valued views that TExifData hands out: versions, flash, resolutions, ISO
 * ratings and GPS coordinates. Each container owns its own view objects, and edits made through a
 * view land as tags in that container's sections. A view setter copies another view's tags into
 * the container's existing view, and passing null removes them.
 */
#include <gtest/gtest.h>

#include "metadata/exif/exif_data.h"
#include "metadata/exif/views/exif_version.h"
#include "metadata/exif/views/flash_info.h"
#include "metadata/exif/views/gps_coordinate.h"
#include "metadata/exif/views/resolution.h"
#include "tests/support/exif_values.h"

namespace vorlanth {
namespace {

using enum TExifIfdKind;

// The object-valued properties hand out the container's own views, which
// work on its tags; their setters copy another view into them.
TEST(ContainerViews, SettersAssignThroughTheContainersOwnViews) {
  TExifData source, data;
  source.ExifVersion().SetAsString("2.3");
  source.FlashPixVersion().SetAsString("1.0");
  source.GPSVersion().SetAsString("2.2");
  source.Flash().SetFired(true);
  source.Resolution().SetHorizontal({72, 1});
  source.Resolution().SetVertical({72, 1});
  source.FocalPlaneResolution().SetHorizontal({3000, 1});
  source.FocalPlaneResolution().SetVertical({2000, 1});
  source.ThumbnailResolution().SetHorizontal({96, 1});
  source.ThumbnailResolution().SetVertical({96, 1});
  for (TCustomExifResolution* resolution :
       {&source.Resolution(), &source.FocalPlaneResolution(), &source.ThumbnailResolution()}) {
    resolution->SetUnitCode(3);
  }
  // A raw word value set directly. The count check below shows that the ISO view's setter carries
  // it over.
  source.Sections(ikExif).SetWordValue(34855, 0, 400);
  // GPS tags 2 and 4 each hold two rationals. The coordinate views read them back as "35,40" and
  // "135,30".
  source.Sections(ikGps).SetRationalValue(2, 0, {35, 1});
  source.Sections(ikGps).SetRationalValue(2, 1, {40, 1});
  source.Sections(ikGps).SetRationalValue(4, 0, {135, 1});
  source.Sections(ikGps).SetRationalValue(4, 1, {30, 1});

  // A reference kept so that 699 can prove the setters write into the existing view rather than
  // replacing it.
  TExifFlashInfo& flash = data.Flash();
  data.SetExifVersion(&source.ExifVersion());
  data.SetFlashPixVersion(&source.FlashPixVersion());
  data.SetGPSVersion(&source.GPSVersion());
  data.SetFlash(&source.Flash());
  data.SetResolution(&source.Resolution());
  data.SetFocalPlaneResolution(&source.FocalPlaneResolution());
  data.SetThumbnailResolution(&source.ThumbnailResolution());
  data.SetISOSpeedRatings(&source.ISOSpeedRatings());
  data.SetGPSLatitude(&source.GPSLatitude());
  data.SetGPSLongitude(&source.GPSLongitude());
  // The destination coordinates are copied from the source's plain latitude and longitude. This is
  // why data's GPS section has two more tags than the source's.
  data.SetGPSDestLatitude(&source.GPSLatitude());
  data.SetGPSDestLongitude(&source.GPSLongitude());

  EXPECT_EQ(&data.Flash(), &flash);
  for (TExifIfdKind kind : {ikPrimary, ikExif, ikGps, ikThumbnail}) {
    TExifSection& copied = data.Sections(kind);
    TExifSection& original = source.Sections(kind);
    // The extra 2 in GPS comes from the destination latitude and longitude.
    ASSERT_EQ(copied.Count(), original.Count() + (kind == ikGps ? 2 : 0)) << static_cast<int>(kind);
    for (const TExifTag* tag : original) {
      ASSERT_NE(copied.Find(tag->ID()), nullptr) << tag->ID();
      EXPECT_EQ(test::DataOf(*copied.Find(tag->ID())), test::DataOf(*tag)) << tag->ID();
    }
  }
  EXPECT_EQ(data.GPSDestLatitude().XMPText(), "35,40");
  EXPECT_EQ(data.GPSDestLongitude().XMPText(), "135,30");

  // Passing null to each setter removes that view's tags, which leaves every section empty.
  data.SetExifVersion(nullptr);
  data.SetFlashPixVersion(nullptr);
  data.SetGPSVersion(nullptr);
  data.SetFlash(nullptr);
  data.SetResolution(nullptr);
  data.SetFocalPlaneResolution(nullptr);
  data.SetThumbnailResolution(nullptr);
  data.SetISOSpeedRatings(nullptr);
  data.SetGPSLatitude(nullptr);
  data.SetGPSLongitude(nullptr);
  data.SetGPSDestLatitude(nullptr);
  data.SetGPSDestLongitude(nullptr);
  EXPECT_TRUE(data.IsEmpty());
}

TEST(ContainerViews, EachContainerHasViewsOfItsOwn) {
  TExifData first, second;
  first.ExifVersion().SetAsString("2.2");
  // Setting through first's views adds one Exif tag and one GPS tag and leaves second untouched.
  // Latitude and destination latitude are separate view objects.
  first.GPSLatitude().SetRefLetter('N');
  EXPECT_TRUE(second.IsEmpty());
  EXPECT_NE(&first.ExifVersion(), &second.ExifVersion());
  EXPECT_NE(&first.GPSLatitude(), &first.GPSDestLatitude());
  EXPECT_EQ(first.Sections(ikExif).Count(), 1);
  EXPECT_EQ(first.Sections(ikGps).Count(), 1);
}

}  // namespace
}  // namespace vorlanth
