// Writes the bundled sample photographs into a folder, made entirely by our
// own code: a picture with Exif (GPS and a thumbnail) and XMP, one with
// Exif only, and one without any metadata.
//
//   vorlanth_make_samples FOLDER
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

#include "metadata/exif/exif_data.h"
#include "metadata/exif/properties/named_tag_ids.h"
#include "metadata/exif/views/gps_coordinate.h"
#include "platform/bitmap.h"
#include "platform/date_time.h"
#include "platform/jpeg_image.h"
#include "platform/memory_stream.h"

using namespace vorlanth;

namespace {

// A soft landscape of sky, hills and a sun, so the sample looks like a photo.
TBitmap Landscape(int width, int height) {
  TBitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    auto row = bitmap.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      // The hill line swings between 0.54 and 0.70 of the height, for 480 rows from about 259 down
      // to 336, with one full sine period every width/6 pixels.
      const double hill = height * (0.62 + 0.08 * std::sin(x * 6.0 / width));
      // The sun's centre sits at (0.72 w, 0.28 h), which is (460.8, 134.4) for 640×480, and its
      // disc below has a radius of 0.1 h, which is 48 pixels.
      const double sun = std::hypot(x - width * 0.72, y - height * 0.28);
      // The sky fades with integer division from r 90 and g 150 at the top row to r 189 and g 209
      // at the bottom.
      int r = 90 + 100 * y / height, g = 150 + 60 * y / height, b = 235;
      if (sun < height * 0.1) r = 255, g = 220, b = 120;
      // The ground is tested last, so it covers any part of the sun that falls below the hill
      // line; g stays above 100 because y − hill is less than the height.
      if (y > hill) r = 60 + 30 * x / width, g = 140 - 40 * (y - static_cast<int>(hill)) / height, b = 70;
      // Each pixel takes three bytes in a scan line, stored in the order r, g, b.
      row[3 * x] = static_cast<std::uint8_t>(r);
      row[3 * x + 1] = static_cast<std::uint8_t>(g);
      row[3 * x + 2] = static_cast<std::uint8_t>(b);
    }
  }
  return bitmap;
}

TMemoryStream Picture(const TBitmap& bitmap) {
  TJPEGImage image;
  image.SetCompressionQuality(85);
  image.Assign(bitmap);
  TMemoryStream stream;
  image.SaveToStream(stream);
  // The stream is rewound so the caller reads the JPEG from its first byte.
  stream.SetPosition(0);
  return stream;
}

void DescribeCamera(TExifData& data) {
  data.SetCameraMake("Vorlanth");
  data.SetCameraModel("Sample Camera 2");
  data.SetSoftware("vorlanth_make_samples");
  data.SetDateTime(EncodeDateTime({2024, 5, 18, 10, 42, 7, 0}));
  data.SetDateTimeOriginal(EncodeDateTime({2024, 5, 18, 10, 42, 7, 0}));
  data.SetOrientation(TTiffOrientation::toTopLeft);
}

// Lake Constance, as degrees, minutes and hundredths of seconds.
void PlaceOnTheMap(TExifData& data) {
  TExifSection& gps = data.Sections(TExifIfdKind::ikGps);
  // These four GPSVersionID bytes give the version 2.2.0.0.
  gps.SetByteValue(tagids::GPSVersionID, 0, 2);
  gps.SetByteValue(tagids::GPSVersionID, 1, 2);
  gps.SetByteValue(tagids::GPSVersionID, 2, 0);
  gps.SetByteValue(tagids::GPSVersionID, 3, 0);
  // Each coordinate has three rationals: degrees, minutes and seconds, so 4212/100 is 42.12
  // seconds.
  const TRationalValue latitude[] = {{47, 1}, {35, 1}, {4212, 100}};
  const TRationalValue longitude[] = {{9, 1}, {22, 1}, {3150, 100}};
  for (int i = 0; i < 3; ++i) {
    gps.SetRationalValue(tagids::GPSLatitude, i, latitude[i]);
    gps.SetRationalValue(tagids::GPSLongitude, i, longitude[i]);
  }
  data.GPSLatitude().SetRefLetter('N');
  data.GPSLongitude().SetRefLetter('E');
}

void WriteSample(const std::string& fileName, TExifData& data, TMemoryStream& picture) {
  TMemoryStream out;
  // RewriteJPEG reads the picture from the stream's current position, which is why main rewinds
  // the stream before each call.
  data.RewriteJPEG(picture, out);
  out.SaveToFile(fileName);
}

}  // namespace

int main(int argc, char** argv) {
  // A usage error exits with 2 and a failure with 1, so the two can be told apart.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  try {
    const TBitmap landscape = Landscape(640, 480);
    TMemoryStream picture = Picture(landscape);
    picture.SaveToFile(folder + "/no_metadata.jpg");

    TExifData camera;
    // The XMP policy is set before any setter runs, so the description and keywords below are all
    // applied under it.
    camera.SetXMPUpdatePolicy(TXMPUpdatePolicy::upAddOrUpdate);
    DescribeCamera(camera);
    PlaceOnTheMap(camera);
    camera.Thumbnail().Assign(landscape);
    camera.StandardizeThumbnail();
    camera.SetImageDescription("A lake in the morning");
    camera.SetKeywords(u"lake;morning;sample");
    picture.SetPosition(0);
    WriteSample(folder + "/gps_thumbnail_xmp.jpg", camera, picture);

    // Only the camera description goes in here: no GPS, thumbnail, description or keywords.
    TExifData exifOnly;
    DescribeCamera(exifOnly);
    picture.SetPosition(0);
    WriteSample(folder + "/exif_only.jpg", exifOnly, picture);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorlanth_make_samples: %s\n", e.what());
    return 1;
  }
  return 0;
}
