/*
 * Asserts that every named getter of a container with no tags returns its neutral value. That
 * means empty strings, zero numbers and dates, the undefined or missing enumerator, and incomplete
 * resolutions. The check runs on a TExifData with a change callback attached, which shows that
 * reads create no tags, leave the XMP packet empty and raise no change notifications. It runs
 * again on a bare TCustomExifData, so the base class gives the same empty values.
 */
#include <gtest/gtest.h>

#include "metadata/exif/exif_data.h"
#include "metadata/exif/views/exif_version.h"
#include "metadata/exif/views/flash_info.h"
#include "metadata/exif/views/gps_coordinate.h"
#include "metadata/exif/views/iso_speed_ratings.h"
#include "metadata/exif/views/resolution.h"
#include "metadata/xmp/xmp_packet.h"

namespace vorlanth {
namespace {

// Takes the base type by const reference, so one helper serves both the derived container and a
// temporary of the base class.
void ExpectEveryGetterEmpty(const TCustomExifData& data) {
  EXPECT_EQ(data.CameraMake(), "");
  EXPECT_EQ(data.CameraModel(), "");
  EXPECT_EQ(data.Copyright(), "");
  EXPECT_EQ(data.DateTime(), 0);
  EXPECT_EQ(data.ImageDescription(), "");
  EXPECT_EQ(data.Orientation(), TTiffOrientation::toUndefined);
  EXPECT_TRUE(data.Resolution().IsIncomplete());
  EXPECT_EQ(data.Software(), "");
  // The Windows text properties come back as UTF-16 strings, unlike the narrow strings above, so
  // they are compared with u"" literals.
  EXPECT_EQ(data.Author(), u"");
  EXPECT_EQ(data.Comments(), u"");
  EXPECT_EQ(data.Keywords(), u"");
  EXPECT_EQ(data.Subject(), u"");
  EXPECT_EQ(data.Title(), u"");
  EXPECT_EQ(data.UserRating(), TWindowsStarRating::urUndefined);
  EXPECT_EQ(data.DateTimeOriginal(), 0);
  EXPECT_EQ(data.DateTimeDigitized(), 0);
  EXPECT_EQ(data.ExifVersion().AsString(), "");
  EXPECT_EQ(data.ExifImageWidth(), 0u);
  EXPECT_EQ(data.ExifImageHeight(), 0u);
  EXPECT_EQ(data.FileSource(), TExifFileSource::fsUnknown);
  EXPECT_FALSE(data.Flash().Fired());
  // With no flash tag the Flash view still reports Present while Fired stays false.
  EXPECT_TRUE(data.Flash().Present());
  EXPECT_EQ(data.FlashPixVersion().AsString(), "");
  EXPECT_EQ(data.FocalLengthIn35mmFilm(), 0);
  EXPECT_TRUE(data.FocalPlaneResolution().IsIncomplete());
  EXPECT_EQ(data.ImageUniqueID(), "");
  EXPECT_EQ(data.ISOSpeedRatings().AsString(), "");
  EXPECT_EQ(data.MakerNoteDataOffset(), 0);
  EXPECT_EQ(data.RelatedSoundFile(), "");
  EXPECT_EQ(data.SceneType(), TExifSceneType::esUnknown);
  EXPECT_EQ(data.SpectralSensitivity(), "");
  EXPECT_EQ(data.SubsecTime(), "");
  EXPECT_EQ(data.SubsecTimeOriginal(), "");
  EXPECT_EQ(data.SubsecTimeDigitized(), "");
  EXPECT_EQ(data.GPSVersion().AsString(), "");
  // Coordinates are read through views that give empty XMP text and no reference letter when their
  // tags are absent.
  EXPECT_EQ(data.GPSLatitude().XMPText(), "");
  EXPECT_EQ(data.GPSLatitude().RefLetter(), std::nullopt);
  EXPECT_EQ(data.GPSLongitude().XMPText(), "");
  EXPECT_EQ(data.GPSAltitudeRef(), TGPSAltitudeRef::alTagMissing);
  EXPECT_EQ(data.GPSSatellites(), "");
  EXPECT_EQ(data.GPSStatus(), TGPSStatus::stMissingOrInvalid);
  EXPECT_EQ(data.GPSMeasureMode(), TGPSMeasureMode::mmUnknown);
  EXPECT_EQ(data.GPSSpeedRef(), TGPSSpeedRef::srMissingOrInvalid);
  EXPECT_EQ(data.GPSTrackRef(), TGPSDirectionRef::drMissingOrInvalid);
  EXPECT_EQ(data.GPSImgDirectionRef(), TGPSDirectionRef::drMissingOrInvalid);
  EXPECT_EQ(data.GPSMapDatum(), "");
  EXPECT_EQ(data.GPSDestLatitude().XMPText(), "");
  EXPECT_EQ(data.GPSDestLongitude().RefLetter(), std::nullopt);
  EXPECT_EQ(data.GPSDestBearingRef(), TGPSDirectionRef::drMissingOrInvalid);
  EXPECT_EQ(data.GPSDestDistanceRef(), TGPSDistanceRef::dsMissingOrInvalid);
  EXPECT_EQ(data.GPSDateTimeUTC(), 0);
  EXPECT_EQ(data.GPSDateStamp(), "");
  EXPECT_EQ(data.ThumbnailOrientation(), TTiffOrientation::toUndefined);
  EXPECT_TRUE(data.ThumbnailResolution().IsIncomplete());
}

TEST(NamedProperties, EveryGetterOfAnEmptyContainerReadsItsEmptyValueAndChangesNothing) {
  TExifData data;
  int changes = 0;
  // Counts change notifications, so a getter that created or altered a tag would raise the count
  // above zero.
  data.SetOnChange([&](TObject*) { ++changes; });
  ExpectEveryGetterEmpty(data);
  EXPECT_TRUE(data.IsEmpty());
  // The XMP packet must stay empty too, so reading does not fill in mirrors.
  EXPECT_TRUE(data.XMPPacket().IsEmpty());
  EXPECT_EQ(changes, 0);
  // The temporary base-class container binds to the const reference parameter for the second run
  // of the same checks.
  ExpectEveryGetterEmpty(TCustomExifData());
}

}  // namespace
}  // namespace vorlanth
