// The XMP copy of a GPS position, read back by exiftool and exiv2: each must
// find the place the Exif block gives, to a hundredth of a second.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "metadata/exif/exif_data.h"
#include "metadata/exif/properties/named_tag_ids.h"
#include "metadata/exif/views/gps_coordinate.h"
#include "platform/memory_stream.h"
#include "tests/support/outside_program.h"
#include "tests/support/program_run.h"
#include "tests/support/samples.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

// Degrees, minutes and seconds as three rationals, plus the reference letter.
struct Coordinate {
  TRationalValue parts[3];
  char ref;
};

struct Place {
  const char* label;
  Coordinate latitude, longitude;
};

// Signed decimal degrees, south and west below zero.
double DegreesOf(const Coordinate& c) {
  // Each part is divided by 60^i. For example, {47,1},{35,1},{4212,100} gives 47 + 35/60 +
  // 42.12/3600, about 47.595033.
  double value = 0;
  for (int i = 0; i < 3; ++i) {
    value += static_cast<double>(c.parts[i].Numerator) / c.parts[i].Denominator / std::pow(60.0, i);
  }
  return c.ref == 'S' || c.ref == 'W' ? -value : value;
}

// A hundredth of an arc second in degrees: 1 / (3600 * 100).
constexpr double kHundredthOfASecond = 1.0 / 360000;

// Writes both coordinates part by part, and their letters, into a copy of a sample JPEG without
// metadata. With upAddOrUpdate, an XMP copy is written alongside the Exif.
void WritePhotoAt(const Place& place, const std::string& fileName) {
  TExifData data;
  data.SetXMPUpdatePolicy(TXMPUpdatePolicy::upAddOrUpdate);
  TExifSection& gps = data.Sections(TExifIfdKind::ikGps);
  for (int i = 0; i < 3; ++i) {
    gps.SetRationalValue(tagids::GPSLatitude, i, place.latitude.parts[i]);
    gps.SetRationalValue(tagids::GPSLongitude, i, place.longitude.parts[i]);
  }
  // The letters are set after all the values, because SetRefLetter writes XMP only when a
  // coordinate is already present.
  data.GPSLatitude().SetRefLetter(place.latitude.ref);
  data.GPSLongitude().SetRefLetter(place.longitude.ref);
  TMemoryStream picture, out;
  picture.LoadFromFile(test::SamplePath("no_metadata.jpg"));
  data.RewriteJPEG(picture, out);
  out.SaveToFile(fileName);
}

// Runs a program, expects exit status 0 (showing its error output if not), and returns its
// standard output.
std::string Run(const std::vector<std::string>& arguments) {
  const test::TProgramEnd end = test::RunProgram(arguments);
  EXPECT_EQ(end.Status, 0) << arguments[0] << ": " << end.Err;
  return end.Out;
}

// exiftool's number for a tag of a group ("-XMP-exif:GPSLatitude"), signed
// for the XMP form that carries its reference letter.
double ExiftoolNumber(const std::string& exiftool, const std::string& tag, const std::string& file) {
  // -s3 prints the bare value and -n prints the number rather than formatted text.
  return std::stod(Run({exiftool, "-s3", "-n", "-" + tag, file}));
}

// exiv2 turns an XMP position into Exif rationals only when it inserts a
// sidecar: the packet we wrote becomes the sidecar of a photo without
// metadata, and the Exif exiv2 makes of it is read back.
std::vector<double> Exiv2ConvertedDegrees(const std::string& exiv2, const std::string& file,
                                          const std::filesystem::path& folder) {
  // -pX prints the XMP packet of the written photo.
  const std::string packet = Run({exiv2, "-pX", file});
  const std::filesystem::path plain = folder / "plain.jpg";
  std::filesystem::copy_file(test::SamplePath("no_metadata.jpg"), plain,
                             std::filesystem::copy_options::overwrite_existing);
  // The packet is saved as plain.xmp beside plain.jpg, so that -iX picks it up as that photo's
  // sidecar.
  std::ofstream(folder / "plain.xmp", std::ios::binary) << packet;
  Run({exiv2, "-iX", plain.string()});
  std::vector<double> degrees;
  for (const char* name : {"Latitude", "Longitude"}) {
    std::istringstream parts(Run({exiv2, "-Pv", "-K", std::string("Exif.GPSInfo.GPS") + name, plain.string()}));
    const std::string ref = Run({exiv2, "-Pv", "-K", std::string("Exif.GPSInfo.GPS") + name + "Ref", plain.string()});
    double value = 0;
    double unit = 1;
    // The value is read as space-separated fractions. unit grows by 60 per fraction, so the second
    // is divided by 60 and the third by 3600.
    for (std::string fraction; parts >> fraction; unit *= 60) {
      const std::size_t slash = fraction.find('/');
      value += std::stod(fraction.substr(0, slash)) / std::stod(fraction.substr(slash + 1)) / unit;
    }
    // An "S" or "W" reference makes the degrees negative, matching DegreesOf.
    degrees.push_back(ref.starts_with("S") || ref.starts_with("W") ? -value : value);
  }
  return degrees;
}

TEST(GPSXMPText, OutsideReadersFindTheExifPositionInTheXMPCopy) {
  const auto exiftool = test::FindProgram("exiftool");
  const auto exiv2 = test::FindProgram("exiv2");
  if (!exiftool || !exiv2) GTEST_SKIP() << "exiftool and exiv2 read the packets back";
  // The places cover seconds finer than a hundredth, a whole number over a denominator other than
  // 1, and minutes and seconds held as fractions.
  const Place places[] = {
      {"hundredths of seconds", {{{47, 1}, {35, 1}, {4212, 100}}, 'N'}, {{{9, 1}, {22, 1}, {3150, 100}}, 'E'}},
      {"whole numbers", {{{51, 1}, {1, 1}, {30, 1}}, 'S'}, {{{7, 1}, {35, 1}, {3100, 100}}, 'W'}},
      {"fine seconds",
       {{{43, 1}, {28, 1}, {281400000, 100000000}}, 'N'},
       {{{11, 1}, {53, 1}, {645599999, 100000000}}, 'W'}},
      {"minutes with a fraction", {{{0, 1}, {22278, 1000}, {0, 1}}, 'S'}, {{{179, 1}, {5999, 100}, {5999, 100}}, 'E'}},
  };
  const test::TTempFolder folder;
  for (const Place& place : places) {
    SCOPED_TRACE(place.label);
    // Each place overwrites the same file in the temporary folder.
    const std::string file = (folder.Path() / "place.jpg").string();
    WritePhotoAt(place, file);
    const double latitude = DegreesOf(place.latitude);
    const double longitude = DegreesOf(place.longitude);
    // exiftool reads the XMP-exif copy directly, while exiv2 is checked through the Exif it
    // converts back.
    EXPECT_NEAR(ExiftoolNumber(*exiftool, "XMP-exif:GPSLatitude", file), latitude, kHundredthOfASecond);
    EXPECT_NEAR(ExiftoolNumber(*exiftool, "XMP-exif:GPSLongitude", file), longitude, kHundredthOfASecond);
    const std::vector<double> converted = Exiv2ConvertedDegrees(*exiv2, file, folder.Path());
    ASSERT_EQ(converted.size(), 2u);
    EXPECT_NEAR(converted[0], latitude, kHundredthOfASecond);
    EXPECT_NEAR(converted[1], longitude, kHundredthOfASecond);
  }
}

}  // namespace
}  // namespace vorlanth
