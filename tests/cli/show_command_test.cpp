#include "app/cli/show_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/bytes.h"
#include "tests/support/needs_corpus.h"
#include "tests/support/samples.h"

namespace vorlanth {
namespace {

struct TShowRun {
  int Status;
  std::string Out, Err;
};

TShowRun Show(const std::vector<std::string>& paths) {
  std::ostringstream out, err;
  const TConsole console{out, err};
  const int status = RunShowCommand(TCommandLine{.Mode = TCommandMode::cmShow, .Paths = paths}, console);
  return {status, out.str(), err.str()};
}

// Shows the file and expects its name first and each of the lines in what follows.
void ExpectShown(const std::string& path, std::initializer_list<const char*> lines) {
  const TShowRun run = Show({path});
  EXPECT_EQ(run.Status, kExitSuccess);
  EXPECT_EQ(run.Err, "");
  for (const char* expected : lines) {
    EXPECT_NE(run.Out.find(expected), std::string::npos) << expected << "\nin:\n" << run.Out;
  }
  EXPECT_EQ(run.Out.rfind(path + "\n", 0), 0u);
}

TEST(ShowCommand, ListsTagsThumbnailAndXMPOfARealPhoto) {
  VORLANTH_NEEDS_CORPUS();
  // Values as an independent reader (exiftool) shows them for this file.
  ExpectShown(
      test::CorpusPath("xmp/BlueSquare.jpg"),
      {"IFD0 (main image)\n", "    0x0131  ASCII x30  Adobe Photoshop CS2 Macintosh\n", "IFD1 (thumbnail)\n",
       "  thumbnail: 160 x 96 pixels\n", "  XMP\n", "    dc:subject (bag) = XMP,Blue Square,test file,Photoshop,.jpg\n",
       "    dc:title (alternatives) = Blue Square Test File - .jpg\n"});
}

// Values as the sample tool writes them: the 640 x 480 picture's standard
// thumbnail, and the description and keywords mirrored into XMP.
TEST(ShowCommand, ListsTagsThumbnailAndXMPOfTheSample) {
  ExpectShown(test::SamplePath("gps_thumbnail_xmp.jpg"),
              {"IFD0 (main image)\n", "    0x0110  ASCII x16  Sample Camera 2\n", "IFD1 (thumbnail)\n",
               "  thumbnail: 160 x 120 pixels\n", "  XMP\n", "    dc:subject (bag) = lake,morning,sample\n",
               "    dc:description (alternatives) = A lake in the morning\n"});
}

TEST(ShowCommand, SaysWhenThereIsNothingToRemove) {
  TExifData empty;
  std::ostringstream out;
  DescribeMetadata(empty, out);
  EXPECT_EQ(out.str(), "  no Exif tags\n  no XMP properties\n");
}

TEST(ShowCommand, LongAndControlTextsStayOnOneShortLine) {
  TExifData data;
  data.Sections(TExifIfdKind::ikExif).Add(0x927C, TExifDataType::dtUndefined, 200);
  data.Sections(TExifIfdKind::ikPrimary).Add(0x010E, TExifDataType::dtAscii, 1).SetAsString("a\nb\tc");
  std::ostringstream out;
  DescribeMetadata(data, out);
  EXPECT_NE(out.str().find("  a.b.c\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("... (400 characters)\n"), std::string::npos) << out.str();
}

TEST(ShowCommand, ReportsAFileItCannotReadAndGoesOn) {
  const TShowRun run = Show({"/nonexistent/a.jpg", test::SamplePath("exif_only.jpg")});
  EXPECT_EQ(run.Status, kExitFailure);
  EXPECT_EQ(run.Err.rfind("vorlanth: /nonexistent/a.jpg: ", 0), 0u) << run.Err;
  EXPECT_NE(run.Out.find("Sample Camera 2"), std::string::npos);
}

}  // namespace
}  // namespace vorlanth
