// The views over the shared photographs, checked against what independent
// readers show (exiv2 -pv for the stored values, exiftool -n to confirm them).
// Every corpus file has a row; a value left out of a row is expected absent.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "metadata/exif/exif_data.h"
#include "metadata/exif/views/exif_version.h"
#include "metadata/exif/views/flash_info.h"
#include "metadata/exif/views/gps_coordinate.h"
#include "metadata/exif/views/iso_speed_ratings.h"
#include "metadata/exif/views/resolution.h"
#include "tests/support/bytes.h"
#include "tests/support/decimal_separator.h"
#include "tests/support/needs_corpus.h"

namespace vorlanth {
namespace {

using enum TExifFlashMode;
using enum TExifStrobeLight;

// The decoded form of one Flash word as the flash view should report it; the defaults are what a
// word of 0 or a missing tag reads as.
struct FlashView {
  bool fired = false;
  TExifFlashMode mode = efUnknown;
  bool present = true;  // a word of 0, or no Flash tag, has bit 5 clear
  bool redEye = false;
  // With no strobe information the view is expected to report no detection function.
  TExifStrobeLight strobe = esNoDetectionFunction;
};

// The flag words of the corpus, decoded by hand from the bit table; exiftool
// names them in the comments.
constexpr FlashView kFlashWord0x0001{.fired = true};                            // Fired
// Each constant is named after the stored Flash word in hex and sets only the fields that differ
// from the defaults.
constexpr FlashView kFlashWord0x0009{.fired = true, .mode = efCompulsoryFire};  // On, Fired
constexpr FlashView kFlashWord0x000F{
    .fired = true, .mode = efCompulsoryFire, .strobe = esDetected};     // On, Return detected
constexpr FlashView kFlashWord0x0010{.mode = efCompulsorySuppression};  // Off, Did not fire
constexpr FlashView kFlashWord0x0018{.mode = efAuto};                   // Auto, Did not fire
// The only word here with present false and red-eye reduction set; a later row explains why the
// low bits are still decoded.
constexpr FlashView kFlashWord0x26F1{
    .fired = true, .mode = efCompulsorySuppression, .present = false, .redEye = true};  // Unknown (0x26f1)

// What one resolution view should show: both fractions and the unit code.
struct ResolutionView {
  TRationalValue horizontal{};  // 0/0: the tag is absent
  TRationalValue vertical{};
  std::uint16_t unit = 2;  // what an absent unit tag reads
};

// Square resolutions with unit code 2 that many rows share.
constexpr ResolutionView kDpi72{{72, 1}, {72, 1}, 2};
constexpr ResolutionView kDpi180{{180, 1}, {180, 1}, 2};
constexpr ResolutionView kDpi300{{300, 1}, {300, 1}, 2};

// What a coordinate view should show: its text of comma-separated parts ending in the reference
// letter, and that letter alone; both stay empty where the coordinate is absent.
struct CoordinateView {
  const char* xmpText = "";
  std::optional<char> refLetter{};
};

// One row per corpus photograph: its path under the corpus root and what each view should read;
// every field left at its default expects the value to be absent.
struct CorpusViews {
  const char* path;
  const char* exifVersion = "";
  const char* flashPixVersion = "";
  const char* gpsVersion = "";
  FlashView flash{};
  ResolutionView resolution{};
  ResolutionView focalPlaneResolution{};
  ResolutionView thumbnailResolution{};
  const char* isoSpeedRatings = "";
  CoordinateView gpsLatitude{};
  CoordinateView gpsLongitude{};
  CoordinateView gpsDestLatitude{};
  const char* gpsDateTimeUTC = "";  // "YYYY-MM-DD hh:mm:ss.zzz"
};

// Where a row names no flash, the file has no Flash tag or stores 0 (as for
// Nikon_D70 and the older Fujifilm, Sony and Olympus files): both read alike.
const CorpusViews kFiles[] = {
    {.path = "cameras/Canon_40D.jpg",
     .exifVersion = "2.21",
     .flashPixVersion = "1.00",
     .gpsVersion = "2.20",
     .flash = kFlashWord0x0009,
     .resolution = kDpi72,
     .focalPlaneResolution = {{3888000, 876}, {2592000, 583}, 2},
     .thumbnailResolution = kDpi72,
     .isoSpeedRatings = "100"},
    {.path = "cameras/Canon_40D_photoshop_import.jpg", .resolution = kDpi300, .thumbnailResolution = kDpi72},
    // Its ISO lives in the maker note only (exiftool shows a Composite ISO).
    {.path = "cameras/Canon_DIGITAL_IXUS_400.jpg",
     .exifVersion = "2.20",
     .flashPixVersion = "1.00",
     .flash = kFlashWord0x0018,
     .resolution = kDpi72,
     .focalPlaneResolution = {{2272000, 280}, {1704000, 210}, 2},
     .thumbnailResolution = kDpi72},
    {.path = "cameras/Canon_PowerShot_S40.jpg",
     .exifVersion = "2.20",
     .flashPixVersion = "1.00",
     .flash = kFlashWord0x0018,
     .resolution = kDpi180,
     .focalPlaneResolution = {{2272000, 280}, {1704000, 210}, 2},
     .thumbnailResolution = kDpi180},
    {.path = "cameras/Fujifilm_FinePix6900ZOOM.jpg",
     .exifVersion = "2.10",
     .flashPixVersion = "1.00",
     .resolution = kDpi72,
     .focalPlaneResolution = {{3704, 1}, {3704, 1}, 3},
     .thumbnailResolution = kDpi72,
     .isoSpeedRatings = "100"},
    {.path = "cameras/Fujifilm_FinePix_E500.jpg",
     .exifVersion = "2.20",
     .flashPixVersion = "1.00",
     .flash = kFlashWord0x0010,
     .resolution = {{96, 1}, {96, 1}, 2},
     .focalPlaneResolution = {{4000, 1}, {4000, 1}, 3},
     .isoSpeedRatings = "100"},
    // Degrees 0/1 and seconds 0/1 are written as "0".
    {.path = "cameras/Kodak_CX7530.jpg",
     .exifVersion = "2.21",
     .flashPixVersion = "1.00",
     .gpsVersion = "2.20",
     .flash = kFlashWord0x0018,
     .resolution = kDpi72,
     .gpsLatitude = {"0,22.278S", 'S'},
     .gpsLongitude = {"36,3.385E", 'E'}},
    {.path = "cameras/Konica_Minolta_DiMAGE_Z3.jpg",
     .exifVersion = "2.20",
     .flashPixVersion = "1.00",
     .flash = kFlashWord0x000F,
     .resolution = kDpi72,
     .thumbnailResolution = kDpi72,
     .isoSpeedRatings = "200"},
    {.path = "cameras/Nikon_COOLPIX_P1.jpg",
     .exifVersion = "2.20",
     .flashPixVersion = "1.00",
     .flash = kFlashWord0x0018,
     .resolution = kDpi72,
     .thumbnailResolution = kDpi300,
     .isoSpeedRatings = "50"},
    {.path = "cameras/Nikon_D70.jpg",
     .resolution = {{240, 1}, {240, 1}, 2},
     .thumbnailResolution = kDpi72,
     .isoSpeedRatings = "200"},
    {.path = "cameras/Olympus_C8080WZ.jpg",
     .exifVersion = "2.10",
     .flashPixVersion = "1.00",
     .flash = kFlashWord0x0009,
     .resolution = kDpi72,
     .isoSpeedRatings = "50"},
    {.path = "cameras/PaintTool_sample.jpg", .resolution = kDpi300},
    {.path = "cameras/Panasonic_DMC-FZ30.jpg",
     .exifVersion = "2.20",
     .flashPixVersion = "1.00",
     .flash = kFlashWord0x0009,
     .resolution = kDpi72,
     .thumbnailResolution = kDpi72,
     .isoSpeedRatings = "100"},
    {.path = "cameras/Pentax_K10D.jpg",
     .exifVersion = "2.21",
     .flashPixVersion = "1.00",
     .flash = kFlashWord0x0010,
     .resolution = {{350, 1}, {350, 1}, 2},
     .thumbnailResolution = kDpi72,
     .isoSpeedRatings = "200"},
    {.path = "cameras/Reconyx_HC500_Hyperfire.jpg",
     .exifVersion = "2.20",
     .flashPixVersion = "1.00",
     .resolution = kDpi72,
     .isoSpeedRatings = "100"},
    {.path = "cameras/Ricoh_Caplio_RR330.jpg",
     .exifVersion = "2.20",
     .flashPixVersion = "1.00",
     .flash = kFlashWord0x0010,
     .resolution = kDpi72,
     .thumbnailResolution = kDpi72,
     .isoSpeedRatings = "100"},
    {.path = "cameras/Samsung_Digimax_i50_MP3.jpg",
     .exifVersion = "2.20",
     .flashPixVersion = "1.00",
     .flash = kFlashWord0x0010,
     .resolution = kDpi72,
     .thumbnailResolution = {{1, 1}, {1, 1}, 2},
     .isoSpeedRatings = "150"},
    {.path = "cameras/Sony_HDR-HC3.jpg",
     .exifVersion = "2.20",
     .flashPixVersion = "1.00",
     .flash = kFlashWord0x0009,
     .resolution = kDpi72,
     .thumbnailResolution = kDpi72},
    {.path = "cameras/WWL_(Polaroid)_ION230.jpg",
     .exifVersion = "2.10",
     .flashPixVersion = "1.00",
     .resolution = kDpi72,
     .thumbnailResolution = kDpi72,
     .isoSpeedRatings = "100"},
    // Bits 7-15 set and bit 5 (no flash function) too; the views decode the
    // low bits all the same, where exiftool gives up.
    {.path = "cameras/long_description.jpg", .flash = kFlashWord0x26F1, .resolution = kDpi72},
    {.path = "edge/11-tests.jpg",
     .exifVersion = "2.20",
     .flashPixVersion = "1.00",
     .flash = kFlashWord0x0018,
     .focalPlaneResolution = {{2272000, 224}, {1704000, 168}, 2}},
    // The Exif pointer is an ASCII tag, which no reader follows.
    {.path = "edge/30-type_error.jpg", .resolution = kDpi72, .thumbnailResolution = kDpi72},
    {.path = "edge/32-lens_data.jpeg",
     .exifVersion = "2.21",
     .flashPixVersion = "1.00",
     .gpsVersion = "2.20",
     .resolution = kDpi300,
     .thumbnailResolution = kDpi300,
     .isoSpeedRatings = "200"},
    // The tools show versions 0220 and 0100, stored as ASCII text; the
    // version views read only byte-typed elements, so both read empty.
    {.path = "edge/33-type_error.jpg",
     .flash = kFlashWord0x0018,
     .resolution = {{350, 1}, {350, 1}, 2},
     .focalPlaneResolution = {{4000000, 291}, {3000000, 219}, 2},
     .thumbnailResolution = kDpi72,
     .isoSpeedRatings = "80"},
    // Its GPS pointer leads to no directory.
    {.path = "edge/45-gps_ifd.jpg",
     .exifVersion = "2.30",
     .flashPixVersion = "1.00",
     .resolution = kDpi72,
     .thumbnailResolution = kDpi72},
    {.path = "edge/67-0_length_string.jpg",
     .gpsVersion = "2.20",
     .resolution = kDpi300,
     .gpsLatitude = {"51,1,30N", 'N'},
     .gpsLongitude = {"7,35,31E", 'E'},
     .gpsDestLatitude = {"0,0,0N", 'N'}},
    {.path = "exif-org/canon-ixus.jpg",
     .exifVersion = "2.10",
     .flashPixVersion = "1.00",
     .resolution = kDpi180,
     .focalPlaneResolution = {{640000, 206}, {480000, 155}, 2},
     .thumbnailResolution = kDpi180},
    {.path = "exif-org/fujifilm-dx10.jpg",
     .exifVersion = "2.10",
     .flashPixVersion = "1.00",
     .flash = kFlashWord0x0001,
     .resolution = kDpi72,
     .focalPlaneResolution = {{2151, 1}, {2151, 1}, 3},
     .thumbnailResolution = kDpi72,
     .isoSpeedRatings = "150"},
    {.path = "exif-org/fujifilm-finepix40i.jpg",
     .exifVersion = "2.10",
     .flashPixVersion = "1.00",
     .flash = kFlashWord0x0001,
     .resolution = kDpi72,
     .focalPlaneResolution = {{2381, 1}, {2381, 1}, 3},
     .thumbnailResolution = kDpi72,
     .isoSpeedRatings = "200"},
    {.path = "exif-org/fujifilm-mx1700.jpg",
     .exifVersion = "2.10",
     .flashPixVersion = "1.00",
     .resolution = kDpi72,
     .focalPlaneResolution = {{1087, 1}, {1087, 1}, 3},
     .thumbnailResolution = kDpi72,
     .isoSpeedRatings = "125"},
    {.path = "exif-org/kodak-dc210.jpg",
     .exifVersion = "1.10",
     .flash = kFlashWord0x0001,
     .resolution = {{216, 1}, {216, 1}, 2},
     .thumbnailResolution = kDpi72},
    {.path = "exif-org/kodak-dc240.jpg",
     .exifVersion = "2.10",
     .flashPixVersion = "1.00",
     .flash = kFlashWord0x0001,
     .resolution = {{192, 1}, {192, 1}, 2},
     .thumbnailResolution = kDpi72},
    {.path = "exif-org/nikon-e950.jpg",
     .exifVersion = "2.10",
     .flashPixVersion = "1.00",
     .resolution = kDpi300,
     .thumbnailResolution = kDpi300,
     .isoSpeedRatings = "80"},
    {.path = "exif-org/olympus-c960.jpg",
     .exifVersion = "2.10",
     .flashPixVersion = "1.00",
     .resolution = kDpi72,
     .thumbnailResolution = kDpi72,
     .isoSpeedRatings = "125"},
    {.path = "exif-org/olympus-d320l.jpg"},  // no Exif block
    {.path = "exif-org/ricoh-rdc5300.jpg",
     .exifVersion = "2.10",
     .flashPixVersion = "1.00",
     .flash = kFlashWord0x0001,
     .resolution = kDpi72,
     .thumbnailResolution = kDpi72},
    {.path = "exif-org/sanyo-vpcg250.jpg",
     .exifVersion = "2.00",
     .flashPixVersion = "1.00",
     .flash = kFlashWord0x0001,
     .resolution = kDpi72,
     .thumbnailResolution = kDpi72},
    {.path = "exif-org/sanyo-vpcsx550.jpg",
     .exifVersion = "2.10",
     .flashPixVersion = "1.00",
     .resolution = kDpi72,
     .thumbnailResolution = kDpi72,
     .isoSpeedRatings = "400"},
    {.path = "exif-org/sony-cybershot.jpg",
     .exifVersion = "2.10",
     .flashPixVersion = "1.00",
     .resolution = kDpi72,
     .thumbnailResolution = kDpi72,
     .isoSpeedRatings = "100"},
    {.path = "exif-org/sony-d700.jpg",
     .exifVersion = "2.00",
     .flashPixVersion = "1.00",
     .resolution = kDpi72,
     .thumbnailResolution = kDpi72,
     .isoSpeedRatings = "200"},
    {.path = "exif-org/sony-powershota5.jpg"},  // no Exif block
    // The time stamps hold 724/100, 4723/100 and 19/100 seconds: the views
    // keep whole seconds.
    {.path = "gps/DSCN0010.jpg",
     .exifVersion = "2.20",
     .flashPixVersion = "1.00",
     .flash = kFlashWord0x0010,
     .resolution = kDpi300,
     .thumbnailResolution = kDpi72,
     .isoSpeedRatings = "64",
     .gpsLatitude = {"43,28.0469N", 'N'},
     .gpsLongitude = {"11,53.1076E", 'E'},
     .gpsDateTimeUTC = "2008-10-23 14:27:07.000"},
    {.path = "gps/DSCN0021.jpg",
     .exifVersion = "2.20",
     .flashPixVersion = "1.00",
     .flash = kFlashWord0x0010,
     .resolution = kDpi300,
     .thumbnailResolution = kDpi72,
     .isoSpeedRatings = "64",
     .gpsLatitude = {"43,28.0249N", 'N'},
     .gpsLongitude = {"11,53.0723E", 'E'},
     .gpsDateTimeUTC = "2008-10-23 14:36:47.000"},
    {.path = "gps/DSCN0040.jpg",
     .exifVersion = "2.20",
     .flashPixVersion = "1.00",
     .flash = kFlashWord0x0010,
     .resolution = kDpi300,
     .thumbnailResolution = kDpi72,
     .isoSpeedRatings = "64",
     .gpsLatitude = {"43,27.9607N", 'N'},
     .gpsLongitude = {"11,52.7467E", 'E'},
     .gpsDateTimeUTC = "2008-10-23 14:54:00.000"},
    // Its picture is damaged, its Exif block is whole.
    {.path = "invalid/corrupted.jpg",
     .exifVersion = "2.21",
     .flashPixVersion = "1.00",
     .flash = kFlashWord0x0018,
     .resolution = {{314, 1}, {314, 1}, 2},
     .thumbnailResolution = kDpi72,
     .isoSpeedRatings = "80"},
    {.path = "invalid/image00971.jpg"},
    {.path = "invalid/image01137.jpg"},
    {.path = "invalid/image01713.jpg"},
    {.path = "invalid/image02206.jpg"},
    // An unreduced fraction stays as it is stored.
    {.path = "xmp/BlueSquare.jpg", .resolution = {{720000, 10000}, {720000, 10000}, 2}, .thumbnailResolution = kDpi72},
    // Despite its name it has an Exif block.
    {.path = "xmp/no_exif.jpg", .exifVersion = "2.21", .resolution = kDpi300},
};

// Formats a date-time in the same shape as the gpsDateTimeUTC field so rows compare as plain
// strings.
std::string DateTimeText(TDateTime value) {
  // Rows without a GPS time stamp expect empty text, so the view's value for those files must be
  // 0.
  if (value == 0) return {};
  const TDateTimeParts parts = DecodeDateTime(value);
  // 32 characters hold the 23-character shape and its closing zero with room to spare.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", parts.Year, parts.Month, parts.Day, parts.Hour,
                parts.Minute, parts.Second, parts.Millisecond);
  return text;
}

// Compares one resolution view against its row, labelled by name so a failure says which of the
// three views it was.
void ExpectResolution(const TCustomExifResolution& view, const ResolutionView& expected, const char* name) {
  SCOPED_TRACE(name);
  EXPECT_EQ(view.Horizontal(), expected.horizontal);
  EXPECT_EQ(view.Vertical(), expected.vertical);
  EXPECT_EQ(view.UnitCode(), expected.unit);
  // The view must call itself incomplete exactly where the row's horizontal part is the missing
  // 0/0 value, so a row with no resolution checks that too.
  EXPECT_EQ(view.IsIncomplete(), IsMissingRational(expected.horizontal));
}

// Compares one GPS coordinate view, labelled by name, on both its text and its reference letter.
void ExpectCoordinate(const TGPSCoordinate& view, const CoordinateView& expected, const char* name) {
  SCOPED_TRACE(name);
  EXPECT_EQ(view.XMPText(), expected.xmpText);
  EXPECT_EQ(view.RefLetter(), expected.refLetter);
}

// Loads each corpus file, reads its JPEG metadata and compares every view with the file's row; the
// path trace names the file on each failure, so one loop covers the whole corpus.
TEST(CorpusViews, ViewsReadWhatIndependentReadersShow) {
  VORLANTH_NEEDS_CORPUS();
  // The decimal separator is fixed to a point for the whole loop, since the coordinate texts hold
  // decimal minutes.
  const test::TDecimalSeparatorScope point('.');
  for (const CorpusViews& file : kFiles) {
    SCOPED_TRACE(file.path);
    TMemoryStream stream;
    stream.LoadFromFile(test::CorpusPath(file.path));
    TExifData data;
    // Files with no Exif block go through the same checks, so every view must then read its absent
    // value.
    data.ReadJPEGMetadata(stream);

    // Each version view reads as text such as 2.21, or as empty text where the row expects no
    // version.
    EXPECT_EQ(data.ExifVersion().AsString(), file.exifVersion);
    EXPECT_EQ(data.FlashPixVersion().AsString(), file.flashPixVersion);
    EXPECT_EQ(data.GPSVersion().AsString(), file.gpsVersion);

    // All five flash fields are read from one view and checked even for files without a Flash tag,
    // where they must match the FlashView defaults.
    const TExifFlashInfo& flash = data.Flash();
    EXPECT_EQ(flash.Fired(), file.flash.fired);
    EXPECT_EQ(flash.Mode(), file.flash.mode);
    EXPECT_EQ(flash.Present(), file.flash.present);
    EXPECT_EQ(flash.RedEyeReduction(), file.flash.redEye);
    EXPECT_EQ(flash.StrobeLight(), file.flash.strobe);

    ExpectResolution(data.Resolution(), file.resolution, "Resolution");
    ExpectResolution(data.FocalPlaneResolution(), file.focalPlaneResolution, "FocalPlaneResolution");
    ExpectResolution(data.ThumbnailResolution(), file.thumbnailResolution, "ThumbnailResolution");

    // The ISO view reads as text, empty where no ISO tag is stored in the Exif block.
    EXPECT_EQ(data.ISOSpeedRatings().AsString(), file.isoSpeedRatings);

    ExpectCoordinate(data.GPSLatitude(), file.gpsLatitude, "GPSLatitude");
    ExpectCoordinate(data.GPSLongitude(), file.gpsLongitude, "GPSLongitude");
    ExpectCoordinate(data.GPSDestLatitude(), file.gpsDestLatitude, "GPSDestLatitude");

    // The time stamp is compared as text so the row can name it to the millisecond; the row
    // comments show that stored fractions of a second read as whole seconds.
    EXPECT_EQ(DateTimeText(data.GPSDateTimeUTC()), file.gpsDateTimeUTC);
  }
}

// A photograph added to the corpus must get its row, or its views go unchecked.
TEST(CorpusViews, EveryCorpusPhotographHasARow) {
  VORLANTH_NEEDS_CORPUS();
  // Paths go into a set so each photograph found can be looked up among the rows.
  std::set<std::string> rows;
  for (const CorpusViews& file : kFiles) rows.insert(file.path);
  // The root lets each found file be turned into the relative form the rows use.
  const std::filesystem::path root = test::CorpusPath("");
  for (const auto& path : test::CorpusJpegFiles()) {
    // generic_string gives slash-separated paths on every platform, matching the rows' paths.
    const std::string relative = path.lexically_relative(root).generic_string();
    // The check runs one way only: every photograph on disk needs a row, and the failure names the
    // file that lacks one.
    EXPECT_TRUE(rows.contains(relative)) << relative;
  }
}

}  // namespace
}  // namespace vorlanth
