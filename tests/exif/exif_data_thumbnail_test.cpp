// The full container's thumbnail, copying, padding removal and streamed form.
#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/thumbnail_scaling.h"
#include "metadata/xmp/xmp_packet.h"
#include "platform/filer.h"
#include "tests/support/exif_block.h"

namespace vorlanth {
namespace {

using namespace test;
using enum TExifDataType;
using enum TExifIfdKind;

// Loads encoded bytes into a picture through a memory stream.
void LoadPicture(TJPEGImage& image, const Bytes& bytes) {
  TMemoryStream stream(bytes);
  image.LoadFromStream(stream);
}

// Pictures are compared by their saved bytes.
Bytes SavedBytes(TJPEGImage& image) {
  TMemoryStream stream;
  image.SaveToStream(stream);
  return stream.Bytes();
}

class ExifThumbnailTest : public ::testing::Test {
 protected:
  ExifThumbnailTest() {
    data.SetOnChange([this](TObject*) { ++changes; });
  }

  TExifData data;
  int changes = 0;
};

TEST_F(ExifThumbnailTest, AnEmptyThumbnailLeavesTheContainerEmpty) {
  // Thumbnail() creates an empty picture on demand, but an empty picture does not make the
  // container non-empty.
  data.Thumbnail();
  EXPECT_NE(data.ExistingThumbnail(), nullptr);
  EXPECT_TRUE(data.IsEmpty());
  LoadPicture(data.Thumbnail(), EncodedPicture(8, 8));
  EXPECT_FALSE(data.IsEmpty());
}

TEST_F(ExifThumbnailTest, ClearFreesTheThumbnailWithoutAReport) {
  LoadPicture(data.Thumbnail(), EncodedPicture(8, 8));
  changes = 0;
  // Clearing a container that holds only a thumbnail frees the picture and raises no report.
  data.Clear(false);
  EXPECT_EQ(data.ExistingThumbnail(), nullptr);
  EXPECT_TRUE(data.IsEmpty());
  EXPECT_EQ(changes, 0);
}

TEST_F(ExifThumbnailTest, PictureChangesReportAndKeepTheSizeTagsInStep) {
  // Without size tags in IFD1 none are added.
  LoadPicture(data.Thumbnail(), EncodedPicture(20, 10));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(data.Sections(ikThumbnail).Count(), 0);

  // Setting only the height tag 0x0101 is enough: SetThumbnail then writes both 0x0100 and 0x0101
  // from the new picture, giving 12 and 34.
  data.Sections(ikThumbnail).SetWordValue(0x0101, 0, 1);
  TJPEGImage other;
  LoadPicture(other, EncodedPicture(12, 34));
  data.SetThumbnail(&other);
  EXPECT_EQ(data.Sections(ikThumbnail).GetWordValue(0x0100, 0, 0), 12);
  EXPECT_EQ(data.Sections(ikThumbnail).GetWordValue(0x0101, 0, 0), 34);
  EXPECT_EQ(SavedBytes(data.Thumbnail()), SavedBytes(other));

  // Reports that do not come from the thumbnail leave the tags alone.
  data.ThumbnailChanged(&other);
  data.ThumbnailChanged(nullptr);
  EXPECT_EQ(data.Sections(ikThumbnail).GetWordValue(0x0100, 0, 0), 12);

  changes = 0;
  // Dropping the thumbnail raises no report.
  data.SetThumbnail(nullptr);
  EXPECT_EQ(data.ExistingThumbnail(), nullptr);
  EXPECT_EQ(changes, 0);
}

TEST(FitInto, KeepsTheProportionsWithinTheBox) {
  struct Case {
    int width, height, maxWidth, maxHeight;
    TPixelSize expected;
  };
  // The picture is scaled by the smaller of the two box ratios, then rounded. For 480 x 640 into
  // 160 x 120, min(1/3, 0.1875) = 0.1875 gives 90 x 120. For 161 x 100, 160/161 gives 100 x 0.994
  // = 99.4, so the height becomes 99. A zero side gives 0 x 0.
  const Case cases[] = {
      {640, 480, 160, 120, {160, 120}},
      {480, 640, 160, 120, {90, 120}},
      {1000, 100, 160, 120, {160, 16}},
      {100, 1000, 160, 120, {12, 120}},
      {120, 100, 160, 120, {144, 120}},  // wide, but the height limits it
      {161, 100, 160, 120, {160, 99}},
      {40, 30, 160, 120, {160, 120}},  // scaled up as well
      {100, 100, 160, 120, {120, 120}},
      {0, 480, 160, 120, {0, 0}},
      {640, 0, 160, 120, {0, 0}},
      // Sides of exactly half a pixel round to even.
      {4, 2, 5, 120, {5, 2}},    // 2.5
      {4, 2, 7, 120, {7, 4}},    // 3.5
      {4, 1, 10, 120, {10, 2}},  // 2.5
      {4, 1, 6, 120, {6, 2}},    // 1.5
      {1, 2, 160, 5, {2, 5}},    // 2.5
      {1, 2, 160, 7, {4, 7}},    // 3.5
  };
  for (const Case& c : cases) {
    const TPixelSize size = FitInto(c.width, c.height, c.maxWidth, c.maxHeight);
    EXPECT_EQ(size, c.expected) << c.width << " x " << c.height << " into " << c.maxWidth << " x " << c.maxHeight
                                << " gave " << size.Width << " x " << size.Height;
  }
}

// Source and target are the same object. For 200 x 100 into 160 x 120 the factor is 0.8, giving
// 160 x 80, and reading the saved bytes back confirms that size.
TEST(CreateScaledJPEG, ScalesAPictureIntoItselfWithTheTargetsQuality) {
  TJPEGImage image;
  LoadPicture(image, EncodedPicture(200, 100));
  image.SetCompressionQuality(50);
  CreateScaledJPEG(image, image, 160, 120);
  EXPECT_EQ(image.Width(), 160);
  EXPECT_EQ(image.Height(), 80);
  TJPEGImage reread;
  LoadPicture(reread, SavedBytes(image));
  EXPECT_EQ(reread.Width(), 160);
  EXPECT_EQ(reread.Height(), 80);

  TJPEGImage empty, target;
  // An empty source leaves the target empty.
  CreateScaledJPEG(empty, target, 160, 120);
  EXPECT_TRUE(target.Empty());
}

TEST_F(ExifThumbnailTest, StandardizeScalesOnlyThumbnailsLargerThan160By120) {
  struct Case {
    int width, height;
    TPixelSize expected;
  };
  // For 100 x 121 the factor is 120/121, and 100 x 0.992 = 99.2 rounds to 99. Pictures already
  // within the box keep their exact saved bytes, so they are not re-encoded.
  const Case cases[] = {{160, 120, {160, 120}}, {161, 100, {160, 99}}, {100, 121, {99, 120}}, {40, 30, {40, 30}}};
  for (const Case& c : cases) {
    const Bytes picture = EncodedPicture(c.width, c.height);
    LoadPicture(data.Thumbnail(), picture);
    data.StandardizeThumbnail();
    EXPECT_EQ(data.Thumbnail().Width(), c.expected.Width) << c.width << " x " << c.height;
    EXPECT_EQ(data.Thumbnail().Height(), c.expected.Height) << c.width << " x " << c.height;
    if (c.expected == TPixelSize{c.width, c.height}) {
      EXPECT_EQ(SavedBytes(data.Thumbnail()), picture) << "left as it was";
    }
  }
  data.SetThumbnail(nullptr);
  // Without a thumbnail, StandardizeThumbnail does not create one.
  data.StandardizeThumbnail();
  EXPECT_EQ(data.ExistingThumbnail(), nullptr);
}

TEST_F(ExifThumbnailTest, AssignFromAFullContainerTakesTagsAndThumbnail) {
  TExifData source;
  source.Sections(ikExif).SetStringValue(0x9003, "2001:02:03 04:05:06");
  source.Sections(ikExif).SetWordValue(0x8827, 0, 100);
  source.XMPPacket().UpdateProperty(TXMPUpdatePolicy::upAddOrUpdate, TXMPSchemaKind::skTIFF, "Make",
                                    TXMPPropertyForm::pfSimple, u"Canon");
  source.SetEnforceASCII(false);
  data.Sections(ikPrimary).SetStringValue(0x010F, "Old");
  LoadPicture(data.Thumbnail(), EncodedPicture(8, 8));
  changes = 0;

  // The destination's own tags and thumbnail go, and the whole Assign raises one report.
  // EnforceASCII stays true although the source set it false, and the source's XMP property is not
  // carried over.
  data.Assign(source);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(data.Sections(ikPrimary).Count(), 0);
  EXPECT_EQ(data.Sections(ikExif).GetStringValue(0x9003), "2001:02:03 04:05:06");
  EXPECT_EQ(data.Sections(ikExif).GetWordValue(0x8827, 0, 0), 100);
  EXPECT_EQ(data.ExistingThumbnail(), nullptr);  // the source had none
  EXPECT_TRUE(data.EnforceASCII());
  EXPECT_TRUE(data.XMPPacket().IsEmpty());

  LoadPicture(source.Thumbnail(), EncodedPicture(20, 10));
  data.Assign(source);
  ASSERT_NE(data.ExistingThumbnail(), nullptr);
  EXPECT_EQ(SavedBytes(data.Thumbnail()), SavedBytes(source.Thumbnail()));
}

TEST_F(ExifThumbnailTest, AssignFromAPlainContainerKeepsTheThumbnailOnlyWithIFD1Tags) {
  TCustomExifData plain;
  TTiffBuilder block(TTiffByteOrder::boLittleEndian);
  // The directory at offset 8 is empty and points on to a second directory at offset 100, which
  // holds tag 0x0103 with value 6.
  block.Directory(8, {}, 100).Directory(100, {Inline(0x0103, dtShort, 1, MakeBytes({6, 0}))});
  TMemoryStream stream(block.Block());
  plain.LoadFromStream(stream);

  LoadPicture(data.Thumbnail(), EncodedPicture(8, 8));
  // A plain source carries no picture. The destination keeps its own thumbnail only while the
  // source's IFD1 has tags.
  data.Assign(plain);
  EXPECT_NE(data.ExistingThumbnail(), nullptr);
  EXPECT_EQ(data.Sections(ikThumbnail).GetWordValue(0x0103, 0, 0), 6);

  plain.Sections(ikThumbnail).Clear();
  data.Assign(plain);
  EXPECT_EQ(data.ExistingThumbnail(), nullptr);
}

TEST_F(ExifThumbnailTest, AssignWithoutSourceClearsAndOtherSourcesAreRefused) {
  data.Sections(ikGps).SetByteValue(0, 0, 2);
  LoadPicture(data.Thumbnail(), EncodedPicture(8, 8));
  data.XMPPacket().UpdateProperty(TXMPUpdatePolicy::upAddOrUpdate, TXMPSchemaKind::skTIFF, "Make",
                                  TXMPPropertyForm::pfSimple, u"Canon");
  // A source of another type throws EConvertError and leaves everything as it was. A null source
  // clears the tags, the thumbnail and the packet.
  EXPECT_THROW(data.Assign(TBitmap(2, 2)), EConvertError);
  EXPECT_FALSE(data.IsEmpty());
  data.Assign(nullptr);
  EXPECT_TRUE(data.IsEmpty());
  EXPECT_EQ(data.ExistingThumbnail(), nullptr);
  EXPECT_TRUE(data.XMPPacket().IsEmpty());
}

TEST(ExifDataPadding, RemovePaddingTagsTakesOnePerSection) {
  const Bytes padding = MakeBytes({0x1C, 0xEA, 0, 0});
  // Two padding tags in IFD0, which only a read block can hold.
  TTiffBuilder block(TTiffByteOrder::boLittleEndian);
  // IFD0 holds three entries: tag 0x0001 and two 0xEA1C padding tags.
  block.Directory(8, {Inline(0x0001, dtShort, 1, MakeBytes({1, 0})), Inline(0xEA1C, dtUndefined, 4, padding),
                      Inline(0xEA1C, dtUndefined, 4, padding)});
  TExifData data;
  TMemoryStream stream(block.Block());
  data.LoadFromStream(stream);
  // AddOrUpdate keeps one tag per ID, so GPS holds a single padding tag.
  data.Sections(ikGps).AddOrUpdate(0xEA1C, dtUndefined, 4, padding);
  data.Sections(ikExif).AddOrUpdate(0xEA1C, dtUndefined, 1, MakeBytes({0x1C}));  // too short to be padding

  data.RemovePaddingTags();
  // Only one of IFD0's two padding tags is removed, leaving 0x0001 and one 0xEA1C.
  EXPECT_EQ(data.Sections(ikPrimary).Count(), 2);
  EXPECT_NE(data.Sections(ikPrimary).Find(0xEA1C), nullptr);
  EXPECT_EQ(data.Sections(ikGps).Count(), 0);
  EXPECT_EQ(data.Sections(ikExif).Count(), 1);
}

// A filer that notes what an object declares.
class TDeclarationRecorder : public TFiler {
 public:
  // Records each declared property name, whether data was declared, and whether a read callback
  // was supplied.
  void DefineBinaryProperty(const std::string& name, const TStreamProc& readData, const TStreamProc&,
                            bool hasData) override {
    names.push_back(name);
    declaredData = hasData;
    canRead = static_cast<bool>(readData);
  }
  std::vector<std::string> names;
  bool declaredData = false;
  bool canRead = false;
};

TEST_F(ExifThumbnailTest, StreamedFormIsTheExifBlockUnderData) {
  TDeclarationRecorder recorder;
  // An empty container declares "Data" with nothing to write, but it can still read.
  data.DefineProperties(recorder);
  EXPECT_EQ(recorder.names, std::vector<std::string>{"Data"});
  EXPECT_FALSE(recorder.declaredData);
  EXPECT_TRUE(recorder.canRead);

  TTiffBuilder block(TTiffByteOrder::boBigEndian);
  block.Directory(8, {Inline(0x010F, dtAscii, 4, BytesOf("Abc\0"))});
  // The container takes the block's tag and its big-endian byte order, ignores "Other", and
  // loading raises no report.
  ReadBinaryProperties(data, {{"Data", block.Block()}, {"Other", BytesOf("ignored")}});
  EXPECT_EQ(data.Sections(ikPrimary).GetStringValue(0x010F), "Abc");
  EXPECT_EQ(data.ByteOrder(), TTiffByteOrder::boBigEndian);
  EXPECT_EQ(changes, 0);

  // Once it holds tags, the container declares data to write.
  data.DefineProperties(recorder);
  EXPECT_TRUE(recorder.declaredData);
}

}  // namespace
}  // namespace vorlanth
