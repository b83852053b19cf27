// PNG and WebP files as outside tools make them (ImageMagick draws the
// picture, cwebp encodes the WebP one, exiftool writes Exif, GPS, XMP and
// text into them), cleaned by the program itself and judged by those
// tools: the decoded pixels stay, exiftool reads the output without a
// warning and finds no Exif but the orientation kept alone, and under
// --all nothing beyond the picture's structure and colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/bytes.h"
#include "tests/support/exiftool_tags.h"
#include "tests/support/program_run.h"
#include "tests/support/tagged_pictures.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

using namespace test;

// One format: its file's extension, and whether two files show the same
// pixels as a decoder of its own sees them.
struct TFormat {
  const char* Extension;
  std::function<bool(const TPictureTools&, const std::string&, const std::string&)> SamePixels;
};

const TFormat kFormats[] = {
    {"png",
     [](const TPictureTools& tools, const std::string& a, const std::string& b) {
       return RunProgram({tools.Compare, "-metric", "AE", a, b, "null:"}).Err == "0";
     }},
    {"webp",
     [](const TPictureTools& tools, const std::string& a, const std::string& b) {
       const TProgramEnd first = RunProgram({tools.Dwebp, "-quiet", "-ppm", a, "-o", a + ".ppm"});
       const TProgramEnd second = RunProgram({tools.Dwebp, "-quiet", "-ppm", b, "-o", b + ".ppm"});
       const bool same = first.Status == 0 && second.Status == 0 && ReadFile(a + ".ppm") == ReadFile(b + ".ppm");
       std::filesystem::remove(a + ".ppm");
       std::filesystem::remove(b + ".ppm");
       return same;
     }},
};

bool Lists(const std::vector<std::string>& tags, const std::string& group, const std::string& name) {
  return std::any_of(tags.begin(), tags.end(), [&](const std::string& tag) {
    return tag.starts_with("[" + group + "]") && tag.ends_with(" " + name);
  });
}

// The groups of the file itself, its picture's structure and colour, and
// the orientation kept alone.
bool IsStructure(const std::string& tag) {
  for (const char* group : {"[ExifTool]", "[System]", "[File]", "[Composite]", "[RIFF]", "[PNG]"}) {
    if (tag.starts_with(group)) return true;
  }
  return tag.starts_with("[IFD0]") && tag.ends_with(" Orientation");
}

TEST(PNGWebPOutsideReaders, TheCleanedPhotoKeepsItsPixelsAndLosesItsExif) {
  const auto tools = FindPictureTools();
  if (!tools) GTEST_SKIP() << kPictureToolsMissing;
  for (const TFormat& format : kFormats) {
    SCOPED_TRACE(format.Extension);
    TTempFolder folder;
    const std::string photo = MakeTaggedPhoto(*tools, format.Extension, folder);
    ASSERT_TRUE(AnyStartsWith(ExiftoolTags(tools->Exiftool, photo), "[GPS]")) << "exiftool wrote no GPS position";
    const std::string output = folder.PathOf(std::string("photo_Ex.") + format.Extension);
    for (const char* mode : {"", "--all"}) {
      SCOPED_TRACE(mode);
      std::vector<std::string> arguments = {CommandLineProgram(), "-v"};
      if (*mode) arguments.push_back(mode);
      arguments.push_back(photo);
      const TProgramEnd run = RunProgram(arguments);
      ASSERT_EQ(run.Status, 0) << run.Err;
      EXPECT_TRUE(format.SamePixels(*tools, photo, output));
      const std::vector<std::string> tags = ExiftoolTags(tools->Exiftool, output);
      EXPECT_FALSE(Lists(tags, "ExifTool", "Warning")) << run.Err;
      for (const char* group : {"[GPS]", "[ExifIFD]", "[IFD1]"}) EXPECT_FALSE(AnyStartsWith(tags, group)) << group;
      // The turn stays, alone.
      EXPECT_TRUE(Lists(tags, "IFD0", "Orientation"));
      EXPECT_FALSE(Lists(tags, "IFD0", "Artist"));
      if (*mode) {
        for (const std::string& tag : tags) EXPECT_TRUE(IsStructure(tag)) << tag;
        for (const char* name : {"Author", "Comment", "ModifyDate", "Datecreate"}) {
          EXPECT_FALSE(Lists(tags, "PNG", name)) << name;
        }
        EXPECT_NE(run.Err.find("kept nothing"), std::string::npos) << run.Err;
      } else {
        EXPECT_TRUE(Lists(tags, "XMP-dc", "Creator"));
        const std::size_t person = run.Err.find("kept person (");
        ASSERT_NE(person, std::string::npos) << run.Err;
        const std::string where = run.Err.substr(person, run.Err.find(')', person) - person);
        EXPECT_NE(where.find("XMP"), std::string::npos) << run.Err;
      }
    }
  }
}

TEST(PNGWebPOutsideReaders, ShowListsTheChunksAndDryRunAndTimesWork) {
  const auto tools = FindPictureTools();
  if (!tools) GTEST_SKIP() << kPictureToolsMissing;
  for (const TFormat& format : kFormats) {
    SCOPED_TRACE(format.Extension);
    TTempFolder folder;
    const std::string photo = MakeTaggedPhoto(*tools, format.Extension, folder);
    const TProgramEnd show = RunProgram({CommandLineProgram(), "--show", photo});
    ASSERT_EQ(show.Status, 0) << show.Err;
    for (const char* line : {"    location    GPSLatitude (Exif) = ", "    person      dc:creator",
                             "  every tag of the first Exif segment", "      Orientation = 6 (turned 90° clockwise)"}) {
      EXPECT_NE(show.Out.find(line), std::string::npos) << line << "\n" << show.Out;
    }
    const TProgramEnd json = RunProgram({CommandLineProgram(), "--show", "--json", photo});
    EXPECT_NE(json.Out.find("\"Exif\":[{\"class\":\"person\",\"name\":\"Artist\""), std::string::npos) << json.Out;
    const TProgramEnd dry = RunProgram({CommandLineProgram(), "-n", "--all", photo});
    EXPECT_EQ(dry.Status, 0) << dry.Err;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{std::string("photo.") + format.Extension});
    const TProgramEnd kept = RunProgram({CommandLineProgram(), "-p", photo});
    ASSERT_EQ(kept.Status, 0) << kept.Err;
    EXPECT_EQ(std::filesystem::last_write_time(photo),
              std::filesystem::last_write_time(folder.PathOf(std::string("photo_Ex.") + format.Extension)));
  }
}

// ImageMagick writes a profile it is given under a name of its own as a
// compressed text chunk ("Raw profile type app1", zTXt, in hexadecimal),
// which readers take for Exif when it holds Exif: its position is told,
// and by default its turn is kept alone in an eXIf, the profile gone.
TEST(PNGWebPOutsideReaders, ACompressedRawProfileKeepsItsTurnAlone) {
  const auto tools = FindPictureTools();
  if (!tools) GTEST_SKIP() << kPictureToolsMissing;
  TTempFolder folder;
  const std::string camera = folder.PathOf("camera.jpg");
  ASSERT_EQ(RunProgram({tools->Convert, "-size", "40x30", "gradient:red-blue", camera}).Status, 0);
  ASSERT_EQ(RunProgram({tools->Exiftool, "-q", "-overwrite_original", "-Orientation#=6", "-GPSLatitude=48.85",
                        "-GPSLatitudeRef=N", "-EXIF:Artist=Jane Doe", camera})
                .Status,
            0);
  const TProgramEnd exif = RunProgram({tools->Exiftool, "-b", "-EXIF", camera});
  ASSERT_EQ(exif.Status, 0) << exif.Err;
  const std::string profile = folder.PathOf("camera.app1");
  WriteFile(profile, Concat({BytesOf(std::string_view("Exif\0\0", 6)), BytesOf(exif.Out)}));
  const std::string photo = folder.PathOf("photo.png");
  MakePicture(*tools, "png", photo);
  ASSERT_EQ(RunProgram({tools->Convert, photo, "-profile", "APP1:" + profile, photo}).Status, 0);
  ASSERT_TRUE(Lists(ExiftoolTags(tools->Exiftool, photo), "PNG", "RawProfileTypeApp1"));

  const TProgramEnd show = RunProgram({CommandLineProgram(), "--show", photo});
  ASSERT_EQ(show.Status, 0) << show.Err;
  for (const char* line : {"zTXt Raw profile type app1", "    location    GPSLatitude (Exif) = ",
                           "    person      Artist (Exif) = ", "      Orientation = 6 (turned 90° clockwise)"}) {
    EXPECT_NE(show.Out.find(line), std::string::npos) << line << "\n" << show.Out;
  }
  const TProgramEnd run = RunProgram({CommandLineProgram(), photo});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string output = folder.PathOf("photo_Ex.png");
  EXPECT_TRUE(kFormats[0].SamePixels(*tools, photo, output));
  const std::vector<std::string> tags = ExiftoolTags(tools->Exiftool, output);
  EXPECT_FALSE(AnyStartsWith(tags, "[GPS]"));
  EXPECT_FALSE(Lists(tags, "PNG", "RawProfileTypeApp1"));
  EXPECT_FALSE(Lists(tags, "IFD0", "Artist"));
  EXPECT_EQ(RunProgram({tools->Exiftool, "-s3", "-IFD0:Orientation", output}).Out, "Rotate 90 CW\n");
}

}  // namespace
}  // namespace vorlanth
