/*
 * Checks TJPEGImage: loaded bytes are kept and saved unchanged while width and height come from
 * the header, refused data leaves the previous picture, and change reports reach both an override
 * and OnChange. A bitmap assigned is encoded at the quality set, and drawing decodes and scales
 * onto a canvas or fails with EJPEGError. Helpers build four-colour quadrant bitmaps, encode them,
 * patch a frame header's size and wrap bytes in streams; some tests read files from a sample
 * corpus.
 */
#include "platform/jpeg_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/exceptions.h"
#include "platform/jpeg_error.h"
#include "platform/memory_stream.h"
#include "tests/support/bytes.h"
#include "tests/support/needs_corpus.h"
#include "tests/support/samples.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

using test::Bytes;
using test::BytesOf;
using test::Concat;
using test::CorpusPath;
using test::MakeBytes;
using TRGB = std::array<int, 3>;

// Four colours far enough apart that a lossy round trip, checked within 8 per channel, cannot
// mistake one for another.
const TRGB kRed{220, 30, 40}, kGreen{40, 200, 60}, kBlue{30, 50, 210}, kYellow{230, 220, 50};

// Saves into a fresh memory stream and returns what was written, which is empty when the image
// saves nothing.
Bytes SavedBytes(TJPEGImage& image) {
  TMemoryStream stream;
  image.SaveToStream(stream);
  return stream.Bytes();
}

// Loads the image from a memory stream holding the bytes.
void LoadBytes(TJPEGImage& image, const Bytes& bytes) {
  TMemoryStream stream(bytes);
  image.LoadFromStream(stream);
}

// A bitmap in four quadrants: red and green above, blue and yellow below.
TBitmap Quadrants(int width, int height) {
  // Each scan line holds three bytes per pixel.
  TBitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    auto line = bitmap.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      // The split falls at width / 2 and height / 2, so for a width of 23 the left half is x 0 to
      // 10.
      const TRGB& colour = y < height / 2 ? (x < width / 2 ? kRed : kGreen) : (x < width / 2 ? kBlue : kYellow);
      for (int c = 0; c < 3; ++c) line[x * 3 + c] = static_cast<std::uint8_t>(colour[c]);
    }
  }
  return bitmap;
}

Bytes EncodedQuadrants(int width, int height) {
  TJPEGImage image;
  image.Assign(Quadrants(width, height));
  return SavedBytes(image);
}

// Loaded JPEG bytes of a known size, 100 x 68, for the tests that need no
// camera's file. Encoded at another quality than the default, so that bytes
// encoded anew at the default never equal them.
Bytes Picture() {
  TJPEGImage image;
  // Quality 75 keeps these bytes apart from any encoding made at the default.
  image.SetCompressionQuality(75);
  image.Assign(Quadrants(100, 68));
  return SavedBytes(image);
}

TRGB PixelAt(const TBitmap& bitmap, int x, int y) {
  const auto line = bitmap.ScanLine(y);
  return {line[x * 3], line[x * 3 + 1], line[x * 3 + 2]};
}

// Checks the middle of each quadrant; JPEG is lossy, so within a tolerance.
void ExpectQuadrants(const TBitmap& bitmap) {
  // The probes sit at the quarter points, the middle of each quadrant; for 40 x 30 they are
  // (10,7), (30,7), (10,22) and (30,22).
  const int w = bitmap.Width(), h = bitmap.Height();
  const std::array<std::pair<TRGB, std::array<int, 2>>, 4> probes{{{kRed, {w / 4, h / 4}},
                                                                   {kGreen, {3 * w / 4, h / 4}},
                                                                   {kBlue, {w / 4, 3 * h / 4}},
                                                                   {kYellow, {3 * w / 4, 3 * h / 4}}}};
  for (const auto& [colour, at] : probes) {
    const TRGB pixel = PixelAt(bitmap, at[0], at[1]);
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(pixel[c], colour[c], 8)
          << "channel " << c << " at " << at[0] << "," << at[1] << " of " << w << "x" << h;
    }
  }
}

// The bytes of a baseline JPEG with the frame header's size replaced.
Bytes WithAnnouncedSize(Bytes jpeg, int width, int height) {
  // The search starts after the two-byte start of image. The bound keeps i + 8 inside the bytes,
  // since the baseline frame header holds a two-byte length and a precision byte before its
  // big-endian height and width.
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[i + 6] = static_cast<std::uint8_t>(height);
      jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[i + 8] = static_cast<std::uint8_t>(width);
      return jpeg;
    }
  }
  // With no such header the test fails and the bytes are returned unchanged.
  ADD_FAILURE() << "no baseline frame header";
  return jpeg;
}

// Least significant byte first, so 0x01020304 gives 04 03 02 01.
Bytes LittleEndianCount(std::uint32_t count) {
  return MakeBytes({static_cast<int>(count & 0xFF), static_cast<int>(count >> 8 & 0xFF),
                    static_cast<int>(count >> 16 & 0xFF), static_cast<int>(count >> 24)});
}

// A stream that keeps its bytes out of reach (no in-place view) and notes
// the largest read anyone asked of it.
class TWatchedStream : public TStream {
 public:
  explicit TWatchedStream(Bytes bytes) : FInner(std::move(bytes)) {}
  std::size_t Read(void* buffer, std::size_t count) override {
    // Records the largest count asked for before forwarding the read to the inner memory stream.
    LargestRead = std::max(LargestRead, count);
    return FInner.Read(buffer, count);
  }
  std::size_t Write(const void* buffer, std::size_t count) override { return FInner.Write(buffer, count); }
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override { return FInner.Seek(offset, origin); }
  void SetSize(std::int64_t newSize) override { FInner.SetSize(newSize); }
  std::size_t LargestRead = 0;

 private:
  TMemoryStream FInner;
};

// A new image is empty, reads 0 x 0, is not modified and saves nothing. Assigning a bitmap with no
// columns leaves it empty too.
TEST(JPEGImage, NewImageIsEmptyAndSavesNothing) {
  TJPEGImage image;
  EXPECT_TRUE(image.Empty());
  EXPECT_EQ(image.Width(), 0);
  EXPECT_EQ(image.Height(), 0);
  EXPECT_FALSE(image.Modified());
  EXPECT_TRUE(SavedBytes(image).empty());
  image.Assign(TBitmap(0, 4));
  EXPECT_TRUE(image.Empty());
  EXPECT_TRUE(SavedBytes(image).empty());
}

struct TCorpusSize {
  const char* File;
  int Width, Height;
  // Lets a failing case print as its file name.
  friend void PrintTo(const TCorpusSize& c, std::ostream* os) { *os << c.File; }
};

class JPEGImageCorpus : public ::testing::TestWithParam<TCorpusSize> {};

// Sizes as ImageMagick's identify reports them.
TEST_P(JPEGImageCorpus, ReadsSizeFromHeaderAndSavesBytesUnchanged) {
  VORLANTH_NEEDS_CORPUS();
  const TCorpusSize& c = GetParam();
  TJPEGImage image;
  image.LoadFromFile(CorpusPath(c.File));
  EXPECT_EQ(image.Width(), c.Width);
  EXPECT_EQ(image.Height(), c.Height);
  EXPECT_FALSE(image.Empty());
  // The saved bytes equal the file byte for byte, so loading keeps the bytes rather than
  // re-encoding them; this holds even for the file under invalid, whose header still gives a size.
  EXPECT_EQ(SavedBytes(image), test::ReadFile(CorpusPath(c.File)));
}

INSTANTIATE_TEST_SUITE_P(Files, JPEGImageCorpus,
                         ::testing::Values(TCorpusSize{"cameras/Canon_40D.jpg", 100, 68},
                                           TCorpusSize{"cameras/Fujifilm_FinePix_E500.jpg", 59, 100},
                                           TCorpusSize{"cameras/Reconyx_HC500_Hyperfire.jpg", 2048, 1536},
                                           TCorpusSize{"edge/30-type_error.jpg", 3872, 2403},
                                           TCorpusSize{"exif-org/ricoh-rdc5300.jpg", 896, 600},
                                           TCorpusSize{"exif-org/sony-d700.jpg", 672, 512},
                                           TCorpusSize{"xmp/BlueSquare.jpg", 360, 216},
                                           TCorpusSize{"invalid/corrupted.jpg", 3648, 2736}));

TEST(JPEGImage, LoadFromStreamTakesTheBytesFromThePositionOn) {
  const Bytes jpeg = Picture();
  // "prefix" is six bytes long, so position 6 is where the picture starts.
  TMemoryStream stream(Concat({BytesOf("prefix"), jpeg}));
  stream.SetPosition(6);
  TJPEGImage image;
  image.LoadFromStream(stream);
  EXPECT_EQ(SavedBytes(image), jpeg);
  // The load reads everything from the position to the end of the stream.
  EXPECT_EQ(stream.Position(), stream.Size());
}

struct TNotJPEG {
  const char* Name;
  Bytes Data;
  friend void PrintTo(const TNotJPEG& c, std::ostream* os) { *os << c.Name; }
};

class JPEGImageRefuses : public ::testing::TestWithParam<TNotJPEG> {};

TEST_P(JPEGImageRefuses, DataThatIsNotJPEGAndKeepsThePicture) {
  // A good picture is loaded first, and changes are counted only from then on.
  const Bytes original = Picture();
  TJPEGImage image;
  LoadBytes(image, original);
  int changes = 0;
  image.SetOnChange([&changes](TObject*) { ++changes; });
  try {
    LoadBytes(image, GetParam().Data);
    FAIL() << "loaded";
  } catch (const EJPEGError& e) {
    // rfind from position 0 returning 0 checks that the message begins with this text.
    EXPECT_EQ(e.Message().rfind("Invalid JPEG image: ", 0), 0u) << e.Message();
  }
  // A refused load reports no change and keeps the earlier width and bytes.
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(image.Width(), 100);
  EXPECT_EQ(SavedBytes(image), original);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JPEGImageRefuses,
    ::testing::Values(TNotJPEG{"Png", MakeBytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13})},
                      TNotJPEG{"Text", BytesOf("not a picture at all")}, TNotJPEG{"OneByte", MakeBytes({0xFF})},
                      TNotJPEG{"StartOfImageOnly", MakeBytes({0xFF, 0xD8})},
                      TNotJPEG{"NoFrameBeforeEnd", MakeBytes({0xFF, 0xD8, 0xFF, 0xD9})},
                      TNotJPEG{"CutInsideHeader",
                               [] {
                                 // The first 120 bytes of the 100 x 68 picture, cut inside its
                                 // header.
                                 Bytes head = Picture();
                                 head.resize(120);  // inside its second quantisation table
                                 return head;
                               }()},
                      // Beyond the largest side libjpeg handles.
                      TNotJPEG{"SideAboveDecoderMaximum", WithAnnouncedSize(EncodedQuadrants(16, 16), 65535, 16)}),
    [](const auto& info) { return std::string(info.param.Name); });

// Zero bytes load as a picture, not as empty: it reads 0 x 0, reports one change, saves nothing
// and draws without touching the canvas, whose marked byte stays 77.
TEST(JPEGImage, ZeroBytesAreAPictureWithoutPixels) {
  TJPEGImage image;
  int changes = 0;
  image.SetOnChange([&changes](TObject*) { ++changes; });
  LoadBytes(image, {});
  EXPECT_FALSE(image.Empty());
  EXPECT_EQ(image.Width(), 0);
  EXPECT_EQ(image.Height(), 0);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(SavedBytes(image).empty());
  TBitmap canvas(2, 2);
  canvas.ScanLine(0)[0] = 77;
  image.Draw(canvas);
  EXPECT_EQ(canvas.ScanLine(0)[0], 77);
}

TEST(JPEGImage, ReadStreamTakesExactlyTheGivenCount) {
  const Bytes jpeg = Picture();
  TMemoryStream stream(Concat({jpeg, BytesOf("trailing")}));
  TJPEGImage image;
  // Reads exactly the count given and leaves "trailing" in the stream.
  image.ReadStream(static_cast<std::int64_t>(jpeg.size()), stream);
  EXPECT_EQ(SavedBytes(image), jpeg);
  EXPECT_EQ(stream.Position(), static_cast<std::int64_t>(jpeg.size()));
  // A negative count raises EReadError.
  EXPECT_THROW(image.ReadStream(-1, stream), EReadError);
}

// ReadData reads a four-byte little-endian count and then that many bytes, leaving the position
// after them and the "x" unread.
TEST(JPEGImage, ReadDataReadsTheCountedBytes) {
  const Bytes jpeg = Picture();
  TWatchedStream stream(Concat({LittleEndianCount(static_cast<std::uint32_t>(jpeg.size())), jpeg, BytesOf("x")}));
  TJPEGImage image;
  image.ReadData(stream);
  EXPECT_EQ(SavedBytes(image), jpeg);
  EXPECT_EQ(stream.Position(), static_cast<std::int64_t>(jpeg.size() + 4));
}

TEST(JPEGImage, ReadDataRefusesACountBeyondTheStreamBeforeReadingIt) {
  const Bytes jpeg = Picture();
  // Each count, from one past the picture up to 0xFFFFFFFF, is more than the stream holds after
  // the count.
  for (const std::uint32_t count : {static_cast<std::uint32_t>(jpeg.size() + 1), 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    TWatchedStream stream(Concat({LittleEndianCount(count), jpeg}));
    TJPEGImage image;
    EXPECT_THROW(image.ReadData(stream), EReadError) << count;
    // A largest read of 4 shows that only the count was read before the refusal and no buffer of
    // that size was filled.
    EXPECT_EQ(stream.LargestRead, 4u) << "a buffer for the count was filled: " << count;
    EXPECT_TRUE(image.Empty());
  }
  // Two bytes cannot even hold the count.
  TWatchedStream cut(MakeBytes({1, 0}));
  TJPEGImage image;
  EXPECT_THROW(image.ReadData(cut), EReadError);
}

// Counts the change reports that reach an override, as a derived image sees them.
class TCountingImage : public TJPEGImage {
 public:
  // Counts each report, then passes it to the base so that OnChange still fires.
  void Changed(TObject* sender) override {
    ++Reports;
    TJPEGImage::Changed(sender);
  }
  int Reports = 0;
};

TEST(JPEGImage, ChangesReachTheOverrideAndOnChange) {
  TCountingImage image;
  std::vector<TObject*> senders;
  image.SetOnChange([&senders](TObject* sender) { senders.push_back(sender); });

  // Loading reports once, with the image itself as the sender, and marks it modified.
  LoadBytes(image, Picture());
  EXPECT_EQ(image.Reports, 1);
  EXPECT_EQ(senders, std::vector<TObject*>{&image});
  EXPECT_TRUE(image.Modified());

  image.SetModified(false);
  // A quality change, a save and a refused load report nothing and leave Modified false.
  image.SetCompressionQuality(50);
  SavedBytes(image);
  EXPECT_THROW(LoadBytes(image, BytesOf("junk")), EJPEGError);
  EXPECT_FALSE(image.Modified());
  EXPECT_EQ(image.Reports, 1);

  image.SetModified(true);
  EXPECT_TRUE(image.Modified());
  image.Assign(Quadrants(4, 4));
  SavedBytes(image);  // encoding the pixels is no change of the picture
  // SetModified(true) and Assign between them bring the reports from 1 to 3, and OnChange saw each
  // of them.
  EXPECT_EQ(image.Reports, 3);
  EXPECT_EQ(senders.size(), 3u);
}

TEST(JPEGImage, AssignFromBitmapEncodesADecodableJPEGOfItsSize) {
  TJPEGImage image;
  LoadBytes(image, Picture());
  // The bitmap replaces the loaded picture and gives its own size.
  image.Assign(Quadrants(40, 30));
  EXPECT_EQ(image.Width(), 40);
  EXPECT_EQ(image.Height(), 30);

  const Bytes encoded = SavedBytes(image);
  ASSERT_GE(encoded.size(), 4u);
  // The bytes start with the JPEG start-of-image marker and end with the end-of-image marker.
  EXPECT_EQ(encoded[0], 0xFF);
  EXPECT_EQ(encoded[1], 0xD8);
  EXPECT_EQ(encoded[encoded.size() - 2], 0xFF);
  EXPECT_EQ(encoded[encoded.size() - 1], 0xD9);
  // Saving twice gives the same bytes.
  EXPECT_EQ(SavedBytes(image), encoded);

  TJPEGImage decoded;
  LoadBytes(decoded, encoded);
  EXPECT_EQ(decoded.Width(), 40);
  EXPECT_EQ(decoded.Height(), 30);
  TBitmap canvas(40, 30);
  decoded.Draw(canvas);
  ExpectQuadrants(canvas);
}

TEST(JPEGImage, QualitySettingIsUsedByTheNextEncoding) {
  TBitmap noise(64, 64);
  unsigned seed = 12345;
  for (int y = 0; y < 64; ++y) {
    // Pseudo-random bytes from a fixed seed, so the sizes compare the same on every run.
    for (auto& value : noise.ScanLine(y)) value = static_cast<std::uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
  }
  TJPEGImage image;
  EXPECT_EQ(image.CompressionQuality(), TJPEGImage::kDefaultCompressionQuality);
  image.Assign(noise);
  const Bytes fine = SavedBytes(image);
  image.SetCompressionQuality(20);
  // Saving again after the quality change yields bytes under half as long, so the encoding uses
  // the quality in force when the image is saved.
  const Bytes coarse = SavedBytes(image);
  EXPECT_LT(coarse.size() * 2, fine.size());

  // Quality must lie from 1 to 100; values refused leave it at 20.
  EXPECT_THROW(image.SetCompressionQuality(0), ERangeError);
  EXPECT_THROW(image.SetCompressionQuality(101), ERangeError);
  EXPECT_EQ(image.CompressionQuality(), 20);

  // Bytes that were loaded are never re-encoded.
  const Bytes jpeg = Picture();
  LoadBytes(image, jpeg);
  image.SetCompressionQuality(90);
  // Bytes that were loaded are saved as they came, whatever the quality now is.
  EXPECT_EQ(SavedBytes(image), jpeg);
}

TEST(JPEGImage, AssignFromImageCopiesBytesOrPixels) {
  const Bytes jpeg = Picture();
  TJPEGImage source;
  LoadBytes(source, jpeg);
  source.SetCompressionQuality(60);
  TJPEGImage copy;
  // Copying an image that holds loaded bytes copies those bytes, its size and its quality of 60.
  copy.Assign(source);
  EXPECT_EQ(SavedBytes(copy), jpeg);
  EXPECT_EQ(copy.Width(), 100);
  EXPECT_EQ(copy.Height(), 68);
  EXPECT_EQ(copy.CompressionQuality(), 60);

  source.Assign(Quadrants(24, 16));
  // Copying an image made from a bitmap gives the same saved bytes and the same pixels.
  copy.Assign(source);
  EXPECT_EQ(copy.Width(), 24);
  EXPECT_EQ(SavedBytes(copy), SavedBytes(source));
  TBitmap canvas(24, 16);
  copy.Draw(canvas);
  ExpectQuadrants(canvas);

  struct TOther : TPersistent {};
  // Assigning a persistent of any other kind raises EConvertError.
  EXPECT_THROW(copy.Assign(TOther()), EConvertError);
}

TEST(JPEGImage, DrawStretchesOverTheWholeCanvas) {
  TJPEGImage image;
  LoadBytes(image, EncodedQuadrants(256, 128));
  // Exactly 1/8, a size between libjpeg's reductions, and an enlargement.
  for (const auto& [width, height] : {std::pair{32, 16}, std::pair{23, 11}, std::pair{100, 80}, std::pair{400, 300}}) {
    TBitmap canvas(width, height);
    // Draw scales the picture to the canvas size, so the quadrants fall at the canvas's own
    // quarter points.
    image.Draw(canvas);
    ExpectQuadrants(canvas);
  }
}

TEST(JPEGImage, DrawKeepsASolidColour) {
  TBitmap solid(64, 48);
  for (int y = 0; y < 48; ++y) {
    auto line = solid.ScanLine(y);
    for (int x = 0; x < 64; ++x) {
      line[x * 3] = 200, line[x * 3 + 1] = 40, line[x * 3 + 2] = 90;
    }
  }
  TJPEGImage image;
  // A solid 64 x 48 bitmap goes through encoding, decoding and scaling to 13 x 7. Every pixel is
  // checked within 3, so neither the edges nor the scaling may pull the colour away.
  image.Assign(solid);
  TJPEGImage decoded;
  LoadBytes(decoded, SavedBytes(image));
  TBitmap canvas(13, 7);
  decoded.Draw(canvas);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 13; ++x) {
      const TRGB pixel = PixelAt(canvas, x, y);
      EXPECT_NEAR(pixel[0], 200, 3);
      EXPECT_NEAR(pixel[1], 40, 3);
      EXPECT_NEAR(pixel[2], 90, 3);
    }
  }
}

TEST(JPEGImage, AbsurdAnnouncedSizeIsRefusedWhenDrawing) {
  TJPEGImage image;
  // The header is patched to 60000 x 60000. Loading still succeeds and reports that size, but Draw
  // refuses with a message that names it.
  LoadBytes(image, WithAnnouncedSize(EncodedQuadrants(16, 16), 60000, 60000));
  EXPECT_EQ(image.Width(), 60000);
  EXPECT_EQ(image.Height(), 60000);
  TBitmap canvas(160, 120);
  try {
    image.Draw(canvas);
    FAIL() << "drawn";
  } catch (const EJPEGError& e) {
    EXPECT_EQ(e.Message(), "JPEG image too large to decode (60000 x 60000 pixels)");
  }
}

// Copies of a whole picture cut after a quarter, after half and just before
// its end, and one with bytes of its last two thirds scrambled.
std::vector<Bytes> DamagedCopies(const Bytes& whole) {
  std::vector<Bytes> copies;
  // The cuts keep a quarter, a half, and all but the last ten bytes.
  for (const std::size_t keep : {whole.size() / 4, whole.size() / 2, whole.size() - 10}) {
    copies.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep));
  }
  Bytes scrambled = whole;
  // From a third of the way in, every 97th byte is XORed with a fixed mask.
  for (std::size_t i = scrambled.size() / 3; i < scrambled.size(); i += 97) scrambled[i] ^= 0x5A;
  copies.push_back(scrambled);
  return copies;
}

// Loads and draws each sample; returns how many were drawn.
int DrawnOf(const std::vector<Bytes>& samples) {
  int drawn = 0;
  for (const Bytes& sample : samples) {
    // Each sample gets a fresh image and a 160 x 120 canvas. An EJPEGError from loading or drawing
    // only leaves it uncounted, while any other exception escapes and fails the test.
    TJPEGImage image;
    TBitmap canvas(160, 120);
    try {
      LoadBytes(image, sample);
      image.Draw(canvas);
      ++drawn;
    } catch (const EJPEGError&) {
    }
  }
  return drawn;
}

// Damaged pictures either draw or fail with the class's error; anything else,
// a crash or a sanitizer report included, is a fault.
TEST(JPEGImage, DamagedDataDrawsOrFailsCleanly) {
  VORLANTH_NEEDS_CORPUS();
  std::vector<Bytes> samples;
  for (const char* file : {"invalid/corrupted.jpg", "invalid/image00971.jpg", "invalid/image01137.jpg",
                           "invalid/image01713.jpg", "invalid/image02206.jpg"}) {
    samples.push_back(test::ReadFile(CorpusPath(file)));
  }
  for (Bytes& copy : DamagedCopies(test::ReadFile(CorpusPath("exif-org/nikon-e950.jpg")))) {
    samples.push_back(std::move(copy));
  }
  // The cut copies keep their header, and libjpeg fills what is missing.
  EXPECT_GE(DrawnOf(samples), 3);
}

TEST(JPEGImage, DamagedCopiesOfASampleDrawOrFailCleanly) {
  // At least three of the four damaged copies of the sample must draw.
  EXPECT_GE(DrawnOf(DamagedCopies(test::ReadFile(test::SamplePath("no_metadata.jpg")))), 3);
}

class JPEGImageFiles : public ::testing::Test {
 protected:
  std::string PathOf(const char* name) const { return folder_.PathOf(name); }
  test::TTempFolder folder_;
};

TEST_F(JPEGImageFiles, SaveToFileReplacesTheFileWithTheHeldBytes) {
  const Bytes jpeg = test::ReadFile(test::SamplePath("gps_thumbnail_xmp.jpg"));
  // out.jpg is first filled with twice the picture's length of 0xAB bytes, so a save that kept the
  // old length would leave a tail behind.
  TMemoryStream(Bytes(jpeg.size() * 2, 0xAB)).SaveToFile(PathOf("out.jpg"));
  TJPEGImage image;
  image.LoadFromFile(test::SamplePath("gps_thumbnail_xmp.jpg"));
  image.SaveToFile(PathOf("out.jpg"));
  EXPECT_EQ(test::ReadFile(PathOf("out.jpg")), jpeg);
  // Loading a missing file raises EFOpenError and keeps the picture, which is still 640 wide.
  EXPECT_THROW(image.LoadFromFile(PathOf("missing.jpg")), EFOpenError);
  EXPECT_EQ(image.Width(), 640);
}

}  // namespace
}  // namespace vorlanth
