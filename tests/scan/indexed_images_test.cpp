// What lies after the end of the picture: the images of a multi-picture
// index, with their own metadata, and any other trailing data.
#include <gtest/gtest.h>

#include "metadata/exif/data_type.h"
#include "tests/support/exif_block.h"
#include "tests/support/leak_findings.h"
#include "tests/support/metadata_segments.h"

namespace vorlanth {
namespace {

using namespace test;
using namespace std::literals;
using enum TExifDataType;
using enum TLeakClass;

TTiffBuilder GPSBlock() {
  TTiffBuilder tiff(TTiffByteOrder::boBigEndian);
  tiff.Directory(8, {At(0x8825, dtLong, 1, 40)});
  // A big-endian GPS directory at 40 with a latitude reference and a three-rational latitude
  // stored at 100.
  tiff.Directory(40, {Inline(0x0001, dtAscii, 2, BytesOf("S\0"sv)), At(0x0002, dtRational, 3, 100)});
  tiff.Raw(100, tiff.Longs({33, 1, 52, 1, 4, 1}));
  return tiff;
}

TTiffBuilder OwnerBlock() {
  TTiffBuilder tiff(TTiffByteOrder::boLittleEndian);
  // A little-endian block holding only the owner's name inline.
  tiff.Directory(8, {Inline(0xA430, dtAscii, 4, BytesOf("Ann\0"sv))});
  return tiff;
}

// A picture of its own whose Exif blocks have a GPS position and an owner.
Bytes SecondImage() { return JPEGWith({ExifSegment(GPSBlock()), ExifSegment(OwnerBlock())}); }

TEST(LeakScanImages, TheSecondImageOfAnIndexAndItsExifAreFound) {
  const Bytes second = SecondImage();
  // The first image carries only a JFIF segment, so every finding comes from the indexed second
  // image appended after it.
  const Bytes file = MPFFile({JFIFSegment(0, 0)}, second);
  const TLeakReport report = ScanBytes(file);
  EXPECT_EQ(Found(report), (std::vector<TFound>{{lcPicture, "MPF", "image 2"},
                                                {lcLocation, "MPF image 2 Exif", "GPSLatitudeRef"},
                                                {lcLocation, "MPF image 2 Exif", "GPSLatitude"},
                                                {lcPerson, "MPF image 2 Exif", "CameraOwnerName"}}));
  // The image finding's value is the image's byte size followed by the kind the index gives it.
  EXPECT_EQ(report.Findings[0].Value, ByteCountText(static_cast<long long>(second.size())) + ", large thumbnail (VGA)");
  // The second image ends the file, so it starts at the file size less its own size.
  const auto secondStart = static_cast<std::int64_t>(file.size() - second.size());
  const auto listed = std::find_if(report.Segments.begin(), report.Segments.end(),
                                   [](const TSegmentInfo& segment) { return segment.Kind == "MPF image 2"; });
  ASSERT_NE(listed, report.Segments.end());
  // The image is listed as a segment with marker 0 that spans the whole image and holds finding 0.
  EXPECT_EQ(*listed, (TSegmentInfo{0, secondStart, static_cast<std::int64_t>(second.size()), "MPF image 2", {0}}));
  // Its first Exif segment follows directly in the list, two bytes into the image after its SOI.
  // It holds the two GPS findings; the owner lies in the next Exif segment.
  EXPECT_EQ(listed[1], (TSegmentInfo{0xE1,
                                     secondStart + 2,
                                     static_cast<std::int64_t>(ExifSegment(GPSBlock()).size()),
                                     "MPF image 2 Exif",
                                     {1, 2},
                                     TSegmentKind::skExif}));
}

TEST(LeakScanImages, DataAfterTheIndexedImagesIsATrailer) {
  // The trailer starts where the indexed image ends, so only the four appended bytes are counted.
  const TLeakReport report = ScanBytes(Concat({MPFFile({}, SecondImage()), BytesOf("tail")}));
  EXPECT_EQ(Found(report).back(), (TFound{lcText, "trailer", "data after the end of the image"}));
  EXPECT_EQ(report.Findings.back().Value, "4 bytes");
}

TEST(LeakScanImages, TrailersAreClassedByWhatTheyHold) {
  TTiffBuilder artist(TTiffByteOrder::boLittleEndian);
  artist.Directory(8, {Inline(0x013B, dtAscii, 4, BytesOf("Bob\0"sv))});
  struct Case {
    const char* what;
    Bytes trailer;
    std::vector<TLeakFinding> expected;
  };
  // The 26 bytes of the capture-time case are two zeros, "TIME", 19 date characters and a closing
  // zero. An appended JPEG is reported as an image with its own Exif, not as plain trailer data.
  const Case cases[] = {
      {"none", {}, {}},
      {"one byte", MakeBytes({0}), {{lcText, "trailer", "data after the end of the image", "1 byte"}}},
      {"a capture time",
       BytesOf("\0\0TIME2019:03:04 05:06:07\0"sv),
       {{lcText, "trailer", "data after the end of the image", "26 bytes"},
        {lcTime, "trailer", "date in text", "2019:03:04 05:06:07"}}},
      {"an appended picture",
       JPEGWith({ExifSegment(artist)}),
       {{lcPicture, "trailer", "appended image",
         ByteCountText(static_cast<long long>(JPEGWith({ExifSegment(artist)}).size()))},
        {lcPerson, "trailer image Exif", "Artist", "Bob"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The main picture has no metadata segments, so every finding comes from the trailer.
    EXPECT_EQ(ScanBytes(JPEGWith({}, c.trailer)).Findings, c.expected);
  }
}

TEST(LeakScanImages, AnImageTheIndexNamesTwiceIsReportedOnce) {
  // Naming the image twice must give neither a second image finding nor a second comment finding.
  EXPECT_EQ(Found(ScanBytes(MPFFile({}, JPEGWith({CommentSegment("two")}), 3))),
            (std::vector<TFound>{{lcPicture, "MPF", "image 2"}, {lcText, "MPF image 2 comment", "comment"}}));
}

TEST(LeakScanImages, AnIndexEntryOutsideTheFileIsPassedOver) {
  Bytes file = MPFFile({}, SecondImage());
  // Cutting off the second image leaves the index pointing past the end. The scan then reports
  // nothing at all, not even damage.
  file.resize(file.size() - SecondImage().size());
  EXPECT_TRUE(ScanBytes(file).Clean());
}

}  // namespace
}  // namespace vorlanth
