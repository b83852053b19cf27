/*
 * Tests a JPEG image that carries its Exif container through loading, editing and saving. Each
 * save goes through a memory stream, and the bytes are compared with the loaded file or searched
 * for Exif segments with the segment parser. The fixture keeps the bytes it loaded as the
 * reference and counts the image's change notifications. It installs its counter only after
 * loading, so only edits made later are counted. The cases cover exact unchanged saves, clearing,
 * reloading, a failed rewrite, the refreshed pixel dimensions and empty input.
 */
#include "metadata/exif/jpeg_image_ex.h"

#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "metadata/core/stream_helper.h"
#include "metadata/exif/exif_data.h"
#include "metadata/jpeg/segment_kind.h"
#include "metadata/jpeg/segment_parser.h"
#include "metadata/xmp/xmp_packet.h"
#include "tests/support/bytes.h"
#include "tests/support/samples.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

using test::Bytes;
using test::SamplePath;

Bytes Saved(TJpegImageEx& image) {
  TMemoryStream stream;
  image.SaveToStream(stream);
  return stream.Bytes();
}

// The sample with Exif, its Exif sub-IFD given the pixel dimensions that
// the sample tool leaves out.
Bytes SampleWithPixelDimensions() {
  TMemoryStream sample;
  sample.LoadFromFile(SamplePath("exif_only.jpg"));
  TExifData data;
  data.ReadJPEGMetadata(sample);
  data.SetExifImageWidth(640);
  data.SetExifImageHeight(480);
  // ReadJPEGMetadata has read through the stream, so it is rewound before RewriteJPEG reads the
  // same picture again as its source.
  sample.SetPosition(0);
  TMemoryStream out;
  data.RewriteJPEG(sample, out);
  return out.Bytes();
}

// Only APP1 segments are enumerated, and of those only the ones IdentifySegment calls Exif are
// counted; the sample with GPS, thumbnail and XMP has exactly one.
int ExifSegmentCount(const Bytes& jpeg) {
  TMemoryStream stream(jpeg);
  int count = 0;
  for (const auto& segment : EnumerateJPEGSegments(stream, {JPEGMarker::APP1})) {
    count += IdentifySegment(segment->Marker(), segment->Data().Bytes()).Kind == TSegmentKind::skExif ? 1 : 0;
  }
  return count;
}

class JpegImageExTest : public ::testing::Test {
 protected:
  void Load(const std::string& sample) {
    image.LoadFromFile(SamplePath(sample));
    source = test::ReadFile(SamplePath(sample));
    // Set after the load, the counter sees only edits made later; a test that loads twice keeps
    // counting across both loads.
    image.SetOnChange([this](TObject*) { ++imageChanges; });
  }
  void LoadBytes(const Bytes& bytes) {
    TMemoryStream stream(bytes);
    image.LoadFromStream(stream);
    source = bytes;
    image.SetOnChange([this](TObject*) { ++imageChanges; });
  }
  TJpegImageEx image;
  Bytes source;
  int imageChanges = 0;
};

TEST_F(JpegImageExTest, UnchangedImageSavesTheLoadedBytes) {
  Load("gps_thumbnail_xmp.jpg");
  EXPECT_FALSE(image.ExifData().IsEmpty());
  EXPECT_FALSE(image.ExifData().Modified());
  EXPECT_EQ(Saved(image), source);
}

TEST_F(JpegImageExTest, ClearingTheExifRewritesWithoutTheExifSegment) {
  Load("gps_thumbnail_xmp.jpg");
  image.ExifData().Clear(false);
  // Clearing a filled container reports exactly one change to the image, not one per removed tag.
  EXPECT_EQ(imageChanges, 1);
  const Bytes first = Saved(image);
  EXPECT_EQ(ExifSegmentCount(source), 1);
  EXPECT_EQ(ExifSegmentCount(first), 0);
  // The state stays changed: a second save rewrites the same way.
  EXPECT_EQ(Saved(image), first);
}

// The sample has no Exif, so the clear removes nothing, reports nothing, and the save stays byte
// for byte the loaded file.
TEST_F(JpegImageExTest, ClearingAFileWithoutExifChangesNothing) {
  Load("no_metadata.jpg");
  image.ExifData().Clear(false);
  EXPECT_EQ(imageChanges, 0);
  EXPECT_EQ(Saved(image), source);
}

// The second load discards the cleared state of the first, so its save is exact again and none of
// the first file's XMP remains.
TEST_F(JpegImageExTest, LoadingAnotherFileReplacesTheMetadataAndTheState) {
  Load("gps_thumbnail_xmp.jpg");
  image.ExifData().Clear(false);
  Load("exif_only.jpg");
  EXPECT_EQ(image.ExifData().CameraMake(), "Vorlanth");
  EXPECT_TRUE(image.ExifData().XMPPacket().IsEmpty());
  EXPECT_EQ(Saved(image), source);
}

TEST_F(JpegImageExTest, ContainerIsReattachedWhenTheRewriteFails) {
  Load("gps_thumbnail_xmp.jpg");
  image.ExifData().Clear(false);
  // An XMP packet too large for one segment makes the rewrite fail.
  image.ExifData().XMPPacket().UpdateProperty(TXMPUpdatePolicy::upAddOrUpdate, TXMPSchemaKind::skDublinCore, "rights",
                                              TXMPPropertyForm::pfSimple, std::u16string(70000, u'x'));
  TMemoryStream out;
  EXPECT_THROW(image.SaveToStream(out), EJPEGSegmentTooLarge);
  // The failure comes before any byte is written, and the Exif container must still notify the
  // image afterwards, as the added Make tag shows.
  EXPECT_EQ(out.Size(), 0);
  imageChanges = 0;
  image.ExifData().Sections(TExifIfdKind::ikPrimary).Add(0x010F, TExifDataType::dtAscii, 2);
  EXPECT_EQ(imageChanges, 1);
}

// The rewrite refreshes the pixel dimensions from the frame header; that is
// the save's own work and no change of the picture.
TEST_F(JpegImageExTest, SavingRefreshesThePixelDimensionsWithoutReportingAChange) {
  LoadBytes(SampleWithPixelDimensions());
  // This deliberately wrong width counts as the one edit; the save then writes the frame's width
  // back without adding a second notification.
  image.ExifData().SetExifImageWidth(1);
  EXPECT_EQ(imageChanges, 1);
  const Bytes saved = Saved(image);
  EXPECT_EQ(imageChanges, 1);
  EXPECT_EQ(image.ExifData().ExifImageWidth(), static_cast<std::uint32_t>(image.Width()));

  TJpegImageEx reloaded;
  TMemoryStream stream(saved);
  reloaded.LoadFromStream(stream);
  EXPECT_EQ(reloaded.ExifData().ExifImageWidth(), static_cast<std::uint32_t>(image.Width()));
  EXPECT_EQ(reloaded.ExifData().ExifImageHeight(), static_cast<std::uint32_t>(image.Height()));
}

TEST_F(JpegImageExTest, ZeroBytesFailWithTheStreamReadError) {
  Load("gps_thumbnail_xmp.jpg");
  TMemoryStream empty;
  EXPECT_THROW(image.LoadFromStream(empty), EReadError);
  test::TTempFolder folder;
  test::WriteFile(folder.PathOf("empty.jpg"), {});
  TJpegImageEx fresh;
  EXPECT_THROW(fresh.LoadFromFile(folder.PathOf("empty.jpg")), EReadError);
}

}  // namespace
}  // namespace vorlanth
