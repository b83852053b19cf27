// Every photograph of the corpus and every bundled sample, cleaned twice: by
// the picture class after ExifData().Clear(false), as the program did, and by
// cleaning the head alone. Where the picture class cleans a file the two must
// agree byte for byte; files it refuses must come out of the head cleaning
// walkable, without Exif and with their frame header.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "metadata/cleaning/cleaned_head_check.h"
#include "metadata/cleaning/head_cleaning.h"
#include "metadata/core/exceptions.h"
#include "metadata/core/messages.h"
#include "metadata/core/stream_helper.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/jpeg_image_ex.h"
#include "metadata/jpeg/jpeg_head.h"
#include "metadata/jpeg/markers.h"
#include "platform/exceptions.h"
#include "tests/support/bytes.h"
#include "tests/support/head_cleaning_checks.h"
#include "tests/support/needs_corpus.h"
#include "tests/support/samples.h"
#include "tests/support/skipped_bytes.h"

namespace vorlanth {
namespace {

using test::Bytes;

// The picture class's cleaned file, or nothing when it refuses the source.
std::optional<Bytes> CleanedByPicture(const Bytes& source) {
  try {
    TJpegImageEx image;
    TMemoryStream in(source);
    image.LoadFromStream(in);
    image.ExifData().Clear(false);
    TMemoryStream out;
    image.SaveToStream(out);
    return out.ReleaseBytes();
  } catch (const Exception&) {
    return std::nullopt;
  }
}

int ExifSegmentCount(const TJPEGHead& head) {
  int count = 0;
  for (const TJPEGHeadSegment& segment : head.Segments) {
    count += segment.Identity.Kind == TSegmentKind::skExif ? 1 : 0;
  }
  return count;
}

bool NotesFirstDirectoryDamage(const TCleanedHead& cleaned) {
  for (const std::string& note : cleaned.Notes) {
    if (note.find(messages::SDamageFirstDirectoryOutside) != std::string::npos) return true;
  }
  return false;
}

struct TTally {
  int compared = 0;
  int changed = 0;
  std::vector<std::string> refusedByPictureCleanedByHead;
  std::vector<std::string> refusedByHead;
  std::vector<std::string> emptyBlockFoundDamaged;
};

void CheckFile(const std::filesystem::path& path, TTally& tally) {
  SCOPED_TRACE(path.string());
  const Bytes source = test::ReadFile(path.string());
  TJPEGHead head;
  try {
    TMemoryStream stream(source);
    head = ReadJPEGHead(stream);
  } catch (const EJPEGStructureError& e) {
    tally.refusedByHead.push_back(path.filename().string() + ": " + e.Message());
    EXPECT_FALSE(CleanedByPicture(source)) << "the picture class cleans what the head cleaning refuses";
    return;
  }
  const TCleanedHead cleaned = test::CleanedHead(source, head, {});
  tally.changed += cleaned.Changed ? 1 : 0;
  const Bytes output = test::CleanedFile(source, cleaned);
  const TJPEGHead outputHead = WalkJPEGHead(output);
  EXPECT_NO_THROW(CheckCleanedHead(outputHead, head));
  EXPECT_EQ(test::CleanedHead(output, outputHead, {}).Changed, false) << "a cleaned file still has Exif to remove";

  const auto byPicture = CleanedByPicture(source);
  if (!byPicture) {
    if (cleaned.Changed) {
      std::string notes;
      for (const auto& note : cleaned.Notes) notes += " [" + note + "]";
      tally.refusedByPictureCleanedByHead.push_back(path.filename().string() + notes);
    }
    return;
  }
  // The picture class's walk stops at a stray byte, and replaces only the
  // first Exif segment.
  if (ExifSegmentCount(head) > 1 || test::SkipsBytes(source, false)) return;
  ++tally.compared;
  if (NotesFirstDirectoryDamage(cleaned) && *byPicture == source) {
    tally.emptyBlockFoundDamaged.push_back(path.filename().string());
    return;
  }
  EXPECT_EQ(cleaned.Changed, *byPicture != source);
  EXPECT_TRUE(output == *byPicture) << "the head cleaning writes another file than the picture class";
}

void Report(const char* what, const std::vector<std::string>& names) {
  std::cout << what << ": " << names.size() << "\n";
  for (const auto& name : names) std::cout << "  " << name << "\n";
}

void CheckAll(const std::vector<std::filesystem::path>& files) {
  TTally tally;
  for (const auto& path : files) CheckFile(path, tally);
  std::cout << "files: " << files.size() << ", with Exif removed: " << tally.changed
            << ", compared byte for byte: " << tally.compared << "\n";
  Report("refused by the picture class, cleaned by the head cleaning", tally.refusedByPictureCleanedByHead);
  Report("refused by both", tally.refusedByHead);
  Report("empty Exif block whose first directory is missing, removed by the head cleaning only",
         tally.emptyBlockFoundDamaged);
  EXPECT_GT(tally.compared, 0);
}

TEST(HeadCleaningCorpus, CleansEveryPhotoAsThePictureClassDoes) {
  VORLANTH_NEEDS_CORPUS();
  CheckAll(test::CorpusJpegFiles());
}

TEST(HeadCleaningCorpus, CleansEverySampleAsThePictureClassDoes) { CheckAll(test::SampleJpegFiles()); }

}  // namespace
}  // namespace vorlanth
