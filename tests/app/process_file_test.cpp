/*
 * Tests ProcessFile, which writes a copy of a picture without its Exif, either beside it under a
 * _Ex name or in its place. It returns a TFileResult holding the outcome, the output name and
 * notes. A damaged file makes it throw a structure error prefixed with the path, and so does a
 * pending cancel request with ECancelled; both leave the folder as it was. CleanEach runs sample
 * or corpus files through the job and compares decoded pixels of source and output through Pixels
 * and SamePixels.
 */
#include "app/job/process_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "metadata/core/exceptions.h"
#include "metadata/exif/jpeg_image_ex.h"
#include "platform/bitmap.h"
#include "platform/cancellation.h"
#include "platform/jpeg_error.h"
#include "platform/scope_guard.h"
#include "tests/support/bytes.h"
#include "tests/support/cleaned_files.h"
#include "tests/support/needs_corpus.h"
#include "tests/support/samples.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

using test::Bytes;

class ProcessFileTest : public ::testing::Test {
 protected:
  // Copies a sample into the test's folder under the given name and returns its path.
  std::string Copy(const std::string& sample, const std::string& name) {
    return test::CopySample(sample, folder_.PathOf(name));
  }
  test::TTempFolder folder_;
};

using test::HasExifSegment;

TEST_F(ProcessFileTest, WritesTheCleanedPictureBesideTheSource) {
  // The upper-case .JPG of the source becomes a lower-case .jpg after the _Ex suffix in the output
  // name.
  const std::string source = Copy("gps_thumbnail_xmp.jpg", "DSCN0010.JPG");
  const Bytes before = test::ReadFile(source);
  const TFileResult result = ProcessFile(source, false);
  EXPECT_TRUE(result.Processed());
  EXPECT_EQ(result.OutputFileName, folder_.PathOf("DSCN0010_Ex.jpg"));
  EXPECT_EQ(test::ReadFile(source), before);
  EXPECT_FALSE(HasExifSegment(result.OutputFileName));
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"DSCN0010.JPG", "DSCN0010_Ex.jpg"}));
}

TEST_F(ProcessFileTest, OverwriteReplacesTheSource) {
  const std::string source = Copy("exif_only.jpg", "a.jpg");
  const TFileResult result = ProcessFile(source, true);
  EXPECT_EQ(result.OutputFileName, source);
  EXPECT_FALSE(HasExifSegment(source));
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"a.jpg"}));
}

TEST_F(ProcessFileTest, AFileWithoutExifIsCopiedUnchanged) {
  const std::string source = Copy("no_metadata.jpg", "plain.jpg");
  EXPECT_EQ(test::ReadFile(ProcessFile(source, false).OutputFileName), test::ReadFile(source));
}

TEST_F(ProcessFileTest, AFailingFileLeavesNothingBehind) {
  test::WriteFile(folder_.PathOf("text.jpg"), test::BytesOf("not a picture"));
  // An earlier empty_Ex.jpg, which is the name the failing empty file's output would take, must
  // keep its bytes.
  test::WriteFile(folder_.PathOf("empty.jpg"), {});
  test::WriteFile(folder_.PathOf("empty_Ex.jpg"), test::BytesOf("an earlier output"));
  EXPECT_THROW(ProcessFile(folder_.PathOf("text.jpg"), false), EJPEGStructureError);
  EXPECT_THROW(ProcessFile(folder_.PathOf("empty.jpg"), false), EJPEGStructureError);
  // With overwrite, the failing source itself must stay byte for byte as it was.
  EXPECT_THROW(ProcessFile(folder_.PathOf("text.jpg"), true), EJPEGStructureError);
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"empty.jpg", "empty_Ex.jpg", "text.jpg"}));
  EXPECT_EQ(test::ReadFile(folder_.PathOf("empty_Ex.jpg")), test::BytesOf("an earlier output"));
  EXPECT_EQ(test::ReadFile(folder_.PathOf("text.jpg")), test::BytesOf("not a picture"));
}

TEST_F(ProcessFileTest, TellsWhetherAFileWasCleanedOrHadNothingToRemove) {
  const TFileResult cleaned = ProcessFile(Copy("exif_only.jpg", "a.jpg"), false);
  EXPECT_EQ(cleaned.Outcome, TFileOutcome::foCleaned);
  EXPECT_EQ(cleaned.Notes, std::vector<std::string>{});
  // A file with nothing to remove is reported as unchanged but still gets an output, a
  // byte-for-byte copy.
  const TFileResult unchanged = ProcessFile(Copy("no_metadata.jpg", "b.jpg"), false);
  EXPECT_EQ(unchanged.Outcome, TFileOutcome::foUnchanged);
  EXPECT_EQ(test::ReadFile(unchanged.OutputFileName), test::ReadFile(folder_.PathOf("b.jpg")));
}

TEST_F(ProcessFileTest, FailuresNameTheFile) {
  // The name is added without losing the kind: a PNG's damage is no JPEG's.
  const std::tuple<Bytes, std::string, bool> cases[] = {
      {test::BytesOf("not a picture"), ": not a JPEG file", true},
      {{}, ": empty file", true},
      {test::MakeBytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13}),
       ": the file ends inside a chunk's header: it may be cut short", false},
  };
  // Each case gives the content, the reason expected after the path, and whether the error is the
  // JPEG kind. The third is a PNG signature followed by a chunk header cut short, a structure
  // error but not a JPEG one.
  for (const auto& [content, message, jpegKind] : cases) {
    const std::string source = folder_.PathOf("photo.jpg");
    test::WriteFile(source, content);
    try {
      ProcessFile(source, false);
      ADD_FAILURE() << "cleaned " << message;
    } catch (const EPictureStructureError& e) {
      // The message is the path followed directly by the reason, with nothing between them.
      EXPECT_EQ(e.Message(), source + message);
      EXPECT_EQ(dynamic_cast<const EJPEGStructureError*>(&e) != nullptr, jpegKind) << message;
    }
  }
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"photo.jpg"});
}

TEST_F(ProcessFileTest, ACancelledFileLeavesNothingBehind) {
  const std::string source = Copy("exif_only.jpg", "a.jpg");
  const Bytes original = test::ReadFile(source);
  // The cancel request is set before either run starts, so both throw ECancelled at once. The
  // guard clears the request when the test ends so later tests are not cancelled.
  RequestCancel(TCancelRequest::crInterrupt);
  TScopeGuard clear([] { ClearCancelRequest(); });
  EXPECT_THROW(ProcessFile(source, false), ECancelled);
  EXPECT_THROW(ProcessFile(source, true), ECancelled);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"a.jpg"});
  EXPECT_EQ(test::ReadFile(source), original);
}

// Decodes the JPEG file and draws it into a bitmap of its own width and height. Decoder errors
// propagate to the caller.
TBitmap Pixels(const std::string& fileName) {
  TJPEGImage image;
  image.LoadFromFile(fileName);
  TBitmap bitmap(image.Width(), image.Height());
  image.Draw(bitmap);
  return bitmap;
}

// Sizes are compared first, then each scan line's bytes in turn. A false result means the first
// difference found.
bool SamePixels(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    if (!std::ranges::equal(a.ScanLine(y), b.ScanLine(y))) return false;
  }
  return true;
}

// Cleans each file in turn: its source stays as it was; a file that fails
// leaves no output; a cleaned one has no Exif and the same pixels. Returns
// how many were cleaned.
int CleanEach(const test::TTempFolder& folder, const std::vector<std::filesystem::path>& files) {
  // Counts the files the job finished with an output, whether or not their checks passed.
  int cleaned = 0;
  for (const auto& path : files) {
    SCOPED_TRACE(path.string());
    // Every file is copied to the same photo.jpg, so a failure can be checked by the folder
    // holding only that name.
    const std::string source = folder.PathOf("photo.jpg");
    const Bytes original = test::ReadFile(path.string());
    test::WriteFile(source, original);
    try {
      const TFileResult result = ProcessFile(source, false);
      if (!result.Processed()) {
        // A file passed over ends the run at once and returns the count reached so far.
        ADD_FAILURE() << "passed over";
        return cleaned;
      }
      EXPECT_FALSE(HasExifSegment(result.OutputFileName));
      try {
        const TBitmap before = Pixels(source);
        EXPECT_TRUE(SamePixels(before, Pixels(result.OutputFileName)));
      } catch (const EJPEGError&) {
        // A picture the decoder cannot draw (the damaged one) is compared by
        // what the decoder says of the output: the same.
        EXPECT_THROW(Pixels(result.OutputFileName), EJPEGError);
      }
      ++cleaned;
    } catch (const Exception& e) {
      // A failing file must leave only its source, with no partial photo_Ex.jpg.
      EXPECT_EQ(folder.Names(), std::vector<std::string>{"photo.jpg"}) << e.what();
    }
    EXPECT_EQ(test::ReadFile(source), original);
    // Removing the output frees photo_Ex.jpg for the next file.
    std::filesystem::remove(folder.PathOf("photo_Ex.jpg"));
  }
  return cleaned;
}

TEST_F(ProcessFileTest, CleansTheWholeCorpusWithoutTouchingAPixel) {
  VORLANTH_NEEDS_CORPUS();
  // The corpus may hold pictures the job rejects, so only a lower bound on the cleaned count is
  // asserted.
  EXPECT_GT(CleanEach(folder_, test::CorpusJpegFiles()), 40);
}

TEST_F(ProcessFileTest, CleansTheSamplesWithoutTouchingAPixel) {
  // Each of the three samples must be cleaned, with no failures.
  EXPECT_EQ(CleanEach(folder_, test::SampleJpegFiles()), 3);
}

}  // namespace
}  // namespace vorlanth
