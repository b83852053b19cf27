#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/bytes.h"
#include "tests/support/exif_block.h"
#include "tests/support/large_jpeg.h"
#include "tests/support/png_bytes.h"
#include "tests/support/program_run.h"
#include "tests/support/quiet_pipe.h"
#include "tests/support/samples.h"
#include "tests/support/tagged_pictures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/turned_photo.h"
#include "tests/support/webp_bytes.h"

namespace vorlanth {
namespace {

using namespace test;
using TArgs = std::vector<std::string>;

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

Bytes GpsPhoto() { return ReadFile(SamplePath("gps_thumbnail_xmp.jpg")); }

// Bytes that differ from block to block, none 0xFF (so they are scan data
// to a JPEG decoder).
Bytes Filler(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 31 + i / 4099) % 0xFF);
  return bytes;
}

// A photo of filler MiB and a little more, which passes in many blocks: the
// GPS sample's head and picture data, then filler, then the end of image.
Bytes LargePhoto(std::size_t fillerMiB = 6) {
  return Concat(
      {WithoutEndOfImage("gps_thumbnail_xmp.jpg"), Filler(fillerMiB * 1024 * 1024 + 12345), MakeBytes({0xFF, 0xD9})});
}

// A photo that outside tools made and tagged (GPS, XMP, a PNG's text
// chunks), as the file of the format extension names.
std::function<Bytes()> TaggedPhoto(const TPictureTools& tools, const std::string& extension) {
  return [tools, extension] {
    TTempFolder folder;
    return ReadFile(MakeTaggedPhoto(tools, extension, folder));
  };
}

// A PNG with Exif whose comment's CRC does not match: the comment goes,
// with a note.
Bytes PNGWithDamagedComment() {
  return SmallPNG(Concat(
      {PNGChunkWithBadCrc("tEXt", PNGText("Comment", "at home")), PNGChunk("eXIf", ExifTiffWithOrientation(6))}));
}

// A turned WebP in the extended format, whose EXIF holds a camera's make
// beside the orientation.
Bytes TurnedWebP() {
  return WebPFile(Concat({WebPExtendedHeader(0x08), WebPPictureData(), WebPChunk("EXIF", ExifTiffWithOrientation(6))}));
}

// A PNG with Exif to remove whose picture data's CRC does not match.
Bytes PNGWithDamagedPictureData() {
  Bytes pictureData = PNGPictureData();
  pictureData.back() ^= 0xFF;
  return Concat({kPNGSignature, PNGHeader(), PNGChunk("eXIf", ExifTiffWithOrientation(6)), pictureData, PNGEnd()});
}

// A WebP whose RIFF size runs past its end.
Bytes CutWebP() {
  const Bytes webp =
      WebPFile(Concat({WebPExtendedHeader(0x08), WebPPictureData(), WebPChunk("EXIF", ExifTiffWithOrientation(6))}));
  return Bytes(webp.begin(), webp.end() - 5);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

TArgs With(TArgs options, const std::string& last) {
  options.insert(options.begin(), CommandLineProgram());
  options.push_back(last);
  return options;
}

struct TFilterCase {
  const char* Name;
  std::function<Bytes()> Photo;
  TArgs Options;
  std::string Extension = "jpg";
};

// The stream filter writes the very bytes the file path writes, by every
// rule and in every format, and tells on standard error what the file path
// tells, the names aside; standard input is a pipe that cannot seek.
TEST(StreamFilter, WritesWhatTheFileWouldHoldAndTellsTheSame) {
  const std::optional<TPictureTools> tools = FindPictureTools();
  std::vector<TFilterCase> cases = {
      {"GPS photo", GpsPhoto, {}},
      {"GPS photo, --all", GpsPhoto, {"--all"}},
      {"GPS photo, -v", GpsPhoto, {"-v"}},
      {"turned photo", TurnedPhoto, {}},
      {"turned photo, --drop-orientation", TurnedPhoto, {"--drop-orientation"}},
      {"turned photo, --all", TurnedPhoto, {"--all"}},
      {"large photo", [] { return LargePhoto(); }, {}},
      {"large photo, --all", [] { return LargePhoto(); }, {"--all"}},
      {"PNG with a damaged comment", PNGWithDamagedComment, {}, "png"},
      {"PNG with a damaged comment, --all", PNGWithDamagedComment, {"--all"}, "png"},
      {"turned WebP", TurnedWebP, {}, "webp"},
      {"turned WebP, --drop-orientation", TurnedWebP, {"--drop-orientation"}, "webp"},
  };
  if (tools) {
    cases.insert(cases.end(),
                 {
                     {"PNG photo", TaggedPhoto(*tools, "png"), {}, "png"},
                     {"PNG photo, --all", TaggedPhoto(*tools, "png"), {"--all"}, "png"},
                     {"PNG photo, -v", TaggedPhoto(*tools, "png"), {"-v"}, "png"},
                     {"WebP photo", TaggedPhoto(*tools, "webp"), {}, "webp"},
                     {"WebP photo, --all", TaggedPhoto(*tools, "webp"), {"--all"}, "webp"},
                     {"WebP photo, --drop-orientation", TaggedPhoto(*tools, "webp"), {"--drop-orientation"}, "webp"},
                 });
  }
  for (const TFilterCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTempFolder folder;
    const std::string source = folder.PathOf("in." + c.Extension);
    const std::string output = folder.PathOf("in_Ex." + c.Extension);
    const Bytes photo = c.Photo();
    WriteFile(source, photo);
    const TProgramEnd file = RunProgram(With(c.Options, source));
    ASSERT_EQ(file.Status, 0) << file.Err;
    const Bytes written = ReadFile(output);
    ASSERT_NE(written, photo);

    const TProgramEnd piped = RunProgram(With(c.Options, "-"), Text(photo));
    EXPECT_EQ(piped.Status, 0) << piped.Err;
    EXPECT_TRUE(piped.Out == Text(written)) << piped.Out.size() << " bytes, not " << written.size();
    EXPECT_EQ(piped.Err, Replaced(Replaced(file.Err, output, "standard output"), source + ":", "standard input:"));

    TArgs toStdoutOptions = c.Options;
    toStdoutOptions.push_back("--stdout");
    const TProgramEnd toStdout = RunProgram(With(toStdoutOptions, source));
    EXPECT_EQ(toStdout.Status, 0) << toStdout.Err;
    EXPECT_TRUE(toStdout.Out == Text(written));
    EXPECT_EQ(toStdout.Err, Replaced(file.Err, output, "standard output"));
  }
  if (!tools) GTEST_SKIP() << "the JPEG rows passed; the PNG and WebP rows need them: " << kPictureToolsMissing;
}

// An input far larger than what a cleaning holds passes through spool
// files, never memory, in every format. The program runs in a process of
// its own, whose peak memory is its alone, fed by cat through a pipe: the
// input is only on disk when it starts, since the test's own memory would
// count as the child's until it runs a program.
TEST(StreamFilter, LargeInputPassesInLittleMemory) {
  constexpr std::size_t kMiB = 48;
  const std::pair<const char*, std::function<Bytes()>> inputs[] = {
      {"JPEG", [] { return LargePhoto(kMiB); }},
      {"PNG",
       [] {
         return SmallPNG(
             Concat({PNGChunk("eXIf", ExifTiffWithOrientation(6)), PNGChunk("IDAT", Filler(kMiB * 1024 * 1024))}));
       }},
  };
  TTempFolder folder;
  const std::string source = folder.PathOf("in");
  for (const auto& [name, make] : inputs) {
    SCOPED_TRACE(name);
    WriteFile(source, make());
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(source));
    const TProgramEnd end = RunProgram({"/bin/sh", "-c", "cat \"$0\" | \"$1\" -", source, CommandLineProgram()});
    EXPECT_EQ(end.Status, 0) << end.Err;
    EXPECT_GT(end.Out.size(), kMiB * 1024 * 1024);
    EXPECT_LT(end.Out.size(), size) << "the Exif went";
#ifndef __SANITIZE_ADDRESS__
    // Under AddressSanitizer its shadow memory and red zones count as the
    // program's own; the plain build holds the bound, below the input's
    // size yet above the test's own memory, which the forked child shows
    // until it runs the shell.
    EXPECT_LT(end.MaxResidentKiB, 40 * 1024) << "the input is " << size << " bytes";
#endif
  }
}

// An input that cannot be cleaned leaves standard output empty, by every
// rule and in every format, and fails as the same bytes in a file fail,
// naming standard input.
TEST(StreamFilter, RefusedInputWritesNothing) {
  const Bytes photo = GpsPhoto();
  const std::pair<const char*, std::string> inputs[] = {
      {"not a JPEG", "plain words, no photo"},
      {"nothing", ""},
      {"cut inside its head", Text(Bytes(photo.begin(), photo.begin() + 400))},
      {"cut after its SOI", "\xFF\xD8\xFF"},
      {"PNG whose picture data is damaged", Text(PNGWithDamagedPictureData())},
      {"WebP cut inside its RIFF container", Text(CutWebP())},
  };
  TTempFolder folder;
  const std::string inFile = folder.PathOf("in");
  for (const auto& [name, input] : inputs) {
    for (const TArgs& options : {TArgs{}, TArgs{"--all"}}) {
      SCOPED_TRACE(std::string(name) + (options.empty() ? "" : ", --all"));
      const TProgramEnd end = RunProgram(With(options, "-"), input);
      EXPECT_EQ(end.Status, 1);
      EXPECT_EQ(end.Out, "");
      EXPECT_TRUE(end.Err.starts_with("vorlanth: standard input: ")) << end.Err;
      EXPECT_TRUE(end.Err.ends_with("\n1 failed\n")) << end.Err;
      WriteFile(inFile, Bytes(input.begin(), input.end()));
      const TProgramEnd file = RunProgram(With(options, inFile));
      EXPECT_EQ(end.Err, Replaced(file.Err, inFile + ":", "standard input:"));
    }
  }
}

// A stream of no picture is refused from its first bytes: the program does
// not wait for the end of a pipe, which may never come, nor take all of it.
TEST(StreamFilter, NoPictureIsRefusedBeforeTheStreamEnds) {
  std::string words;
  for (int line = 0; line < 100; ++line) words += "y\n";  // as from yes(1)
  for (const TArgs& options : {TArgs{}, TArgs{"--all"}}) {
    SCOPED_TRACE(options.empty() ? "default" : "--all");
    const TQuietPipe pipe(BytesOf(words));
    TArgs arguments = {CommandLineProgram()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back("-");
    const auto program = pipe.Start(arguments);
    const auto [ended, end] = WaitAtMost(*program, std::chrono::seconds(20));
    EXPECT_TRUE(ended) << "the program waited for the end of the stream";
    EXPECT_EQ(end.Status, 1) << end.Err;
    EXPECT_EQ(end.Out, "");
    EXPECT_NE(end.Err.find("standard input: not a JPEG file"), std::string::npos) << end.Err;
  }
}

// --show - lists standard input as it lists the same bytes in a file, in
// every format, naming each segment or chunk that holds metadata.
TEST(StreamFilter, ShowListsStandardInputAsAFile) {
  const Bytes tiff = ExifTiffWithOrientation(6);
  const struct {
    const char* Name;
    Bytes Photo;
    // In every listing, and in the chunk listing alone (--json has only
    // the parts that hold findings, by the kind of metadata).
    std::vector<const char*> Shown, Listed;
  } photos[] = {
      {"in.jpg", GpsPhoto(), {"GPS"}, {"JFIF at offset 2", "Exif at offset"}},
      {"in.png",
       SmallPNG(Concat({PNGChunk("eXIf", tiff), PNGChunk("tEXt", PNGText("Comment", "at home"))})),
       {"tEXt Comment", "at home", "Cam"},
       {"IHDR at offset 8", "eXIf at offset", "IDAT at offset"}},
      {"in.webp",
       WebPFile(Concat({WebPExtendedHeader(0x08), WebPPictureData(), WebPChunk("EXIF", tiff)})),
       {"Cam"},
       {"VP8X at offset 12", "VP8L at offset", "EXIF at offset"}},
  };
  TTempFolder folder;
  for (const auto& photo : photos) {
    const std::string source = folder.PathOf(photo.Name);
    WriteFile(source, photo.Photo);
    for (const TArgs& options : {TArgs{"--show"}, TArgs{"--show", "--raw"}, TArgs{"--show", "--json"}}) {
      SCOPED_TRACE(std::string(photo.Name) + " " + options.back());
      const TProgramEnd file = RunProgram(With(options, source));
      ASSERT_EQ(file.Status, 0) << file.Err;
      const TProgramEnd piped = RunProgram(With(options, "-"), Text(photo.Photo));
      EXPECT_EQ(piped.Status, 0) << piped.Err;
      EXPECT_EQ(piped.Out, Replaced(file.Out, source, "-"));
      for (const char* shown : photo.Shown) EXPECT_NE(piped.Out.find(shown), std::string::npos) << shown;
      if (options.back() == "--json") continue;
      for (const char* listed : photo.Listed) EXPECT_NE(piped.Out.find(listed), std::string::npos) << listed;
    }
  }
  const TProgramEnd refused = RunProgram(With({"--show"}, "-"), "no photo");
  EXPECT_EQ(refused.Status, 1);
  EXPECT_EQ(refused.Out, "");
}

}  // namespace
}  // namespace vorlanth
