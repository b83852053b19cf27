// HEIC and AVIF photos as libheif's heif-enc makes them from the bundled
// sample (its Exif with a GPS position and a thumbnail, and its XMP), cleaned
// by the program itself and judged by outside tools: heif-info reads the
// output, heif-convert decodes it to the source's pixels, exiftool finds
// no Exif in it (and no XMP either under --all), and the leak scan finds
// nothing of what the rules remove.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/bytes.h"
#include "tests/support/chunk_cleaning_checks.h"
#include "tests/support/exiftool_tags.h"
#include "tests/support/outside_program.h"
#include "tests/support/program_run.h"
#include "tests/support/samples.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

using namespace test;

struct TTools {
  std::string HeifEnc, HeifConvert, HeifInfo, Compare, Exiftool;
};

std::optional<TTools> FindTools() {
  TTools tools;
  for (auto [name, path] : {std::pair{"heif-enc", &tools.HeifEnc},
                            {"heif-convert", &tools.HeifConvert},
                            {"heif-info", &tools.HeifInfo},
                            {"compare", &tools.Compare},
                            {"exiftool", &tools.Exiftool}}) {
    const auto found = FindProgram(name);
    if (!found) return std::nullopt;
    *path = *found;
  }
  return tools;
}

constexpr const char* kMissing =
    "libheif's tools, ImageMagick or exiftool are not installed (Debian's libheif-examples, imagemagick, "
    "libimage-exiftool-perl)";

// The sample encoded as HEIC (HEVC) or AVIF (AV1), carrying its Exif and XMP:
// carried over by heif-enc, or written into a photo without metadata by
// exiftool, which lays its items out otherwise (at the end of mdat, their
// places in the extents beside the encoder's base offsets).
std::string MakePhoto(const TTools& tools, const std::string& extension, const TTempFolder& folder,
                      bool writtenByExiftool = false) {
  const std::string photo = folder.PathOf("photo." + extension);
  const std::string sample = SamplePath("gps_thumbnail_xmp.jpg");
  std::vector<std::string> arguments = {tools.HeifEnc, "-q", "50"};
  if (extension == "avif") arguments.push_back("-A");
  arguments.insert(arguments.end(), {writtenByExiftool ? SamplePath("no_metadata.jpg") : sample, "-o", photo});
  const TProgramEnd made = RunProgram(arguments);
  EXPECT_EQ(made.Status, 0) << made.Err;
  if (writtenByExiftool) {
    const TProgramEnd written = RunProgram(
        {tools.Exiftool, "-q", "-overwrite_original", "-tagsFromFile", sample, "-exif:all", "-xmp:all", photo});
    EXPECT_EQ(written.Status, 0) << written.Err;
  }
  return photo;
}

bool SamePixels(const TTools& tools, const std::string& a, const std::string& b) {
  const TProgramEnd first = RunProgram({tools.HeifConvert, a, a + ".png"});
  const TProgramEnd second = RunProgram({tools.HeifConvert, b, b + ".png"});
  const bool same = first.Status == 0 && second.Status == 0 &&
                    RunProgram({tools.Compare, "-metric", "AE", a + ".png", b + ".png", "null:"}).Err == "0";
  std::filesystem::remove(a + ".png");
  std::filesystem::remove(b + ".png");
  return same;
}

TEST(HEIFOutsideReaders, TheCleanedPhotoKeepsItsPixelsAndLosesWhatTheRulesRemove) {
  const auto tools = FindTools();
  if (!tools) GTEST_SKIP() << kMissing;
  for (const char* extension : {"heic", "avif"}) {
    for (const auto& [everything, writtenByExiftool] :
         {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
      SCOPED_TRACE(std::string(extension) + (everything ? " --all" : "") +
                   (writtenByExiftool ? ", metadata written by exiftool" : ""));
      TTempFolder folder;
      const std::string photo = MakePhoto(*tools, extension, folder, writtenByExiftool);
      const std::vector<std::string> before = ExiftoolTags(tools->Exiftool, photo);
      ASSERT_TRUE(AnyStartsWith(before, "[GPS]")) << "the photo was made with no Exif GPS position";
      ASSERT_TRUE(AnyStartsWith(before, "[XMP-exif]")) << "the photo was made with no XMP";
      std::vector<std::string> arguments = {CommandLineProgram(), "-v"};
      if (everything) arguments.push_back("--all");
      arguments.push_back(photo);
      const TProgramEnd run = RunProgram(arguments);
      ASSERT_EQ(run.Status, 0) << run.Err;
      const std::string output = folder.PathOf(std::string("photo_Ex.") + extension);
      const TProgramEnd info = RunProgram({tools->HeifInfo, output});
      EXPECT_EQ(info.Status, 0) << info.Out << info.Err;
      EXPECT_TRUE(SamePixels(*tools, photo, output));
      const std::vector<std::string> tags = ExiftoolTags(tools->Exiftool, output);
      for (const char* group : {"[GPS]", "[ExifIFD]", "[IFD0]", "[IFD1]", "[ExifTool] Warning"}) {
        EXPECT_FALSE(AnyStartsWith(tags, group)) << group;
      }
      EXPECT_EQ(AnyStartsWith(tags, "[XMP-exif]"), !everything);
      const TCleaningRules rules{.RemoveEverything = everything};
      EXPECT_EQ(LeftForTheFormatScan(ReadFile(output), rules), "");
      EXPECT_NE(run.Err.find(everything ? "kept nothing" : "kept location (XMP)"), std::string::npos) << run.Err;
    }
  }
}

TEST(HEIFOutsideReaders, ShowListsTheItemsAndDryRunAndTimesWork) {
  const auto tools = FindTools();
  if (!tools) GTEST_SKIP() << kMissing;
  for (const char* extension : {"heic", "avif"}) {
    SCOPED_TRACE(extension);
    TTempFolder folder;
    const std::string photo = MakePhoto(*tools, extension, folder);
    const TProgramEnd show = RunProgram({CommandLineProgram(), "--show", photo});
    ASSERT_EQ(show.Status, 0) << show.Err;
    for (const char* line :
         {"  mdat at offset ", "  Exif at offset ", "    location    GPSLatitude = ", "  XMP at offset ",
          "    location    exif:GPSLatitude = ", "  every tag of the first Exif segment", "      Make = Vorlanth"}) {
      EXPECT_NE(show.Out.find(line), std::string::npos) << line << "\n" << show.Out;
    }
    const TProgramEnd json = RunProgram({CommandLineProgram(), "--show", "--json", photo});
    EXPECT_NE(json.Out.find("\"Exif\":[{\"class\":"), std::string::npos) << json.Out;
    const TProgramEnd dry = RunProgram({CommandLineProgram(), "-n", "--all", photo});
    EXPECT_EQ(dry.Status, 0) << dry.Err;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{std::string("photo.") + extension});
    const TProgramEnd kept = RunProgram({CommandLineProgram(), "-p", photo});
    ASSERT_EQ(kept.Status, 0) << kept.Err;
    EXPECT_EQ(std::filesystem::last_write_time(photo),
              std::filesystem::last_write_time(folder.PathOf(std::string("photo_Ex.") + extension)));
  }
}

}  // namespace
}  // namespace vorlanth
