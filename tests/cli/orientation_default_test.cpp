// A turned photo stays upright by default: its orientation is kept in an
// Exif block of that one tag, which exiftool, an outside reader, sees alone;
// --drop-orientation gives the bytes the cleaning gave before, without it.
#include <gtest/gtest.h>

#include <sstream>

#include "app/cli/console.h"
#include "app/job/output_name.h"
#include "app/job/process_file.h"
#include "metadata/jpeg/jpeg_head.h"
#include "platform/memory_stream.h"
#include "tests/support/bytes.h"
#include "tests/support/command_line_run.h"
#include "tests/support/outside_program.h"
#include "tests/support/program_run.h"
#include "tests/support/samples.h"
#include "tests/support/temp_folder.h"
#include "tests/support/turned_photo.h"

namespace vorlanth {
namespace {

using namespace test;

// exiftool's Exif tags of a file, one "[GROUP] Tag : value" line each, the
// values as numbers.
std::vector<std::string> ExifTags(const std::string& exiftool, const std::string& fileName) {
  const TProgramEnd listing = TRunningProgram({exiftool, "-a", "-G1", "-s", "-n", "-EXIF:all", fileName}).Wait();
  EXPECT_EQ(listing.Status, 0) << listing.Err;
  return Lines(listing.Out);
}

// The file without the Exif segment that holds the kept orientation, the
// only APP1 segment in the default output.
Bytes WithoutExifSegments(const Bytes& file) {
  TMemoryStream stream;
  stream.WriteBuffer(file);
  stream.SetPosition(0);
  const TJPEGHead head = ReadJPEGHead(stream);
  Bytes without(file.begin(), file.begin() + 2);
  for (const TJPEGHeadSegment& segment : head.Segments) {
    if (segment.Marker == 0xE1) continue;
    without.insert(without.end(), file.begin() + segment.StrayStart, file.begin() + segment.Offset + segment.TotalSize);
  }
  without.insert(without.end(), file.begin() + head.RestOffset, file.end());
  return without;
}

TEST(OrientationDefault, ATurnedPhotoKeepsItsOrientationAloneAndDropOrientationRemovesIt) {
  const auto exiftool = FindProgram("exiftool");
  if (!exiftool) GTEST_SKIP() << "exiftool is not installed (Debian's libimage-exiftool-perl)";
  TTempFolder folder;
  const std::string kept = folder.PathOf("kept.jpg");
  const std::string dropped = folder.PathOf("dropped.jpg");
  WriteFile(kept, TurnedPhoto());
  WriteFile(dropped, TurnedPhoto());
  ASSERT_GT(ExifTags(*exiftool, kept).size(), 1u) << "the sample holds more Exif than its turn";

  const TCommandLineRun byDefault = RunVorlanth({kept}, ProcessFileWith);
  ASSERT_EQ(byDefault.Status, kExitSuccess) << byDefault.Err;
  const std::string keptOutput = OutputFileName(kept, false);
  EXPECT_EQ(ExifTags(*exiftool, keptOutput),
            std::vector<std::string>{"[IFD0]          Orientation                     : 6"});

  const TCommandLineRun withDrop = RunVorlanth({"--drop-orientation", dropped}, ProcessFileWith);
  ASSERT_EQ(withDrop.Status, kExitSuccess) << withDrop.Err;
  const std::string droppedOutput = OutputFileName(dropped, false);
  EXPECT_TRUE(ExifTags(*exiftool, droppedOutput).empty());
  EXPECT_EQ(ReadFile(droppedOutput), WithoutExifSegments(ReadFile(keptOutput)));
}

}  // namespace
}  // namespace vorlanth
