// The thumbnail in a written block: its JPEG as the last thing of IFD1's
// values with the tags that find it, and its shrinking when it is too large.
#include <gtest/gtest.h>

#include <random>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "tests/support/exif_block.h"
#include "tests/support/jpeg_bytes.h"
#include "tests/support/written_block.h"

namespace vorlanth {
namespace {

using namespace test;
using enum TExifIfdKind;

// A picture of noise, which JPEG cannot make small.
Bytes NoisePicture(int width, int height, int quality) {
  TBitmap bitmap(width, height);
  std::mt19937 random(7);
  for (int y = 0; y < height; ++y) {
    for (std::uint8_t& value : bitmap.ScanLine(y)) value = static_cast<std::uint8_t>(random());
  }
  TJPEGImage image;
  image.SetCompressionQuality(quality);
  image.Assign(bitmap);
  TMemoryStream stream;
  image.SaveToStream(stream);
  return stream.Bytes();
}

void LoadThumbnail(TExifData& data, const Bytes& bytes) {
  TMemoryStream stream(bytes);
  data.Thumbnail().LoadFromStream(stream);
}

TEST(ThumbnailWriter, TheJPEGEndsIFD1sValuesAndItsTagsFindIt) {
  const Bytes picture = EncodedPicture(16, 8);
  TExifData data;
  data.SetCameraMake("Abcde");
  data.Sections(ikThumbnail).SetRationalValue(0x011A, 0, {72, 1});  // a value behind the directory
  data.Sections(ikThumbnail).SetWordValue(0x0103, 0, 1);
  // Bytes after the EOI are not part of the picture.
  LoadThumbnail(data, Concat({picture, BytesOf("trailing")}));
  const TWrittenBlock block(SavedBlock(data));

  const std::uint32_t ifd1 = block.Link(8);
  EXPECT_EQ(ifd1, block.DirectoryEnd(8) + 6);  // behind IFD0's make
  EXPECT_EQ(block.Link(ifd1), 0u);
  EXPECT_EQ(block.Find(ifd1, 0x0103)->field, 6u);
  const auto offset = block.Find(ifd1, 0x0201);
  const auto length = block.Find(ifd1, 0x0202);
  ASSERT_TRUE(offset && length);
  EXPECT_EQ(offset->type, 4);
  EXPECT_EQ(length->field, picture.size());
  EXPECT_EQ(offset->field, block.DirectoryEnd(ifd1) + 8);  // behind the resolution
  EXPECT_EQ(block.Slice(offset->field, picture.size()), picture);
  EXPECT_EQ(block.Size(), TWrittenBlock::kTiff + offset->field + picture.size());

  // The container keeps the tags the block was written with.
  const TExifSection& thumbnail = data.Sections(ikThumbnail);
  EXPECT_EQ(thumbnail.GetWordValue(0x0103, 0, 0), 6);
  EXPECT_EQ(thumbnail.GetLongIntValue(0x0201, 0, 0), static_cast<std::int32_t>(offset->field));
  EXPECT_EQ(thumbnail.GetLongIntValue(0x0202, 0, 0), static_cast<std::int32_t>(picture.size()));
}

// A thumbnail beyond the 61440 bytes a block may give it is scaled into
// 160 x 120 pixels and encoded again at quality 90 at most.
TEST(ThumbnailWriter, ALargeThumbnailIsShrunkBeforeItIsWritten) {
  const Bytes picture = NoisePicture(640, 480, 100);
  ASSERT_GT(picture.size(), 61440u);
  TExifData data;
  LoadThumbnail(data, picture);
  data.Thumbnail().SetCompressionQuality(100);
  data.Sections(ikThumbnail).SetWordValue(0x0100, 0, 640);
  const TWrittenBlock block(SavedBlock(data));

  EXPECT_EQ(data.Thumbnail().Width(), 160);
  EXPECT_EQ(data.Thumbnail().Height(), 120);
  EXPECT_EQ(data.Thumbnail().CompressionQuality(), 90);
  // The size tags follow the new picture.
  EXPECT_EQ(data.Sections(ikThumbnail).GetWordValue(0x0100, 0, 0), 160);
  const std::uint32_t ifd1 = block.Link(8);
  const std::uint32_t length = block.Find(ifd1, 0x0202)->field;
  EXPECT_LE(length, 61440u);
  TExifData reread;
  LoadBlock(reread, block.All());
  ASSERT_NE(reread.ExistingThumbnail(), nullptr);
  EXPECT_EQ(reread.Thumbnail().Width(), 160);
  EXPECT_EQ(reread.Thumbnail().Height(), 120);
  TMemoryStream written;
  reread.Thumbnail().SaveToStream(written);
  EXPECT_EQ(written.Size(), length);
  EXPECT_EQ(block.Slice(block.Find(ifd1, 0x0201)->field, length), written.Bytes());
}

// A small picture whose JPEG carries so much else that shrinking cannot
// help: the write is refused before anything reaches the stream.
TEST(ThumbnailWriter, AThumbnailThatStaysTooLargeIsRefused) {
  const Bytes picture = EncodedPicture(16, 8);
  const Bytes filler = SegmentBytes(0xE2, Bytes(40000, 'x'));
  // SOI, two large APP2 segments, then the rest of the picture.
  Bytes bytes = Concat({SOI(), filler, filler, Bytes(picture.begin() + 2, picture.end())});
  TExifData data;
  data.SetCameraMake("Abc");
  LoadThumbnail(data, bytes);
  TMemoryStream stream;
  try {
    data.SaveToStream(stream);
    ADD_FAILURE() << "written";
  } catch (const EExifBlockTooLarge& error) {
    EXPECT_EQ(error.Message(), "The thumbnail takes " + std::to_string(bytes.size()) +
                                   " bytes even after it was scaled down and re-encoded, more than an Exif block "
                                   "may hold");
  }
  EXPECT_EQ(stream.Size(), 0);
}

}  // namespace
}  // namespace vorlanth
