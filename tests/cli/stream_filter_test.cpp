#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/bytes.h"
#include "tests/support/large_jpeg.h"
#include "tests/support/program_run.h"
#include "tests/support/samples.h"
#include "tests/support/temp_folder.h"
#include "tests/support/turned_photo.h"

namespace vorlanth {
namespace {

using namespace test;
using TArgs = std::vector<std::string>;

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

Bytes GpsPhoto() { return ReadFile(SamplePath("gps_thumbnail_xmp.jpg")); }

// A photo of several MiB, which passes in many blocks: the GPS sample's
// head and picture data, then bytes that differ from block to block (none
// 0xFF, so they are scan data to a decoder), then the end of image.
Bytes LargePhoto() {
  Bytes bytes = WithoutEndOfImage("gps_thumbnail_xmp.jpg");
  constexpr std::size_t kFiller = 6 * 1024 * 1024 + 12345;
  bytes.reserve(bytes.size() + kFiller + 2);
  for (std::size_t i = 0; i < kFiller; ++i) bytes.push_back(static_cast<std::uint8_t>((i * 31 + i / 4099) % 0xFF));
  bytes.push_back(0xFF);
  bytes.push_back(0xD9);
  return bytes;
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
};

// The stream filter writes the very bytes the file path writes, by every
// rule, and tells on standard error what the file path tells, the names
// aside; standard input is a pipe that cannot seek.
TEST(StreamFilter, WritesWhatTheFileWouldHoldAndTellsTheSame) {
  const TFilterCase cases[] = {
      {"GPS photo", GpsPhoto, {}},
      {"GPS photo, --all", GpsPhoto, {"--all"}},
      {"GPS photo, -v", GpsPhoto, {"-v"}},
      {"turned photo", TurnedPhoto, {}},
      {"turned photo, --drop-orientation", TurnedPhoto, {"--drop-orientation"}},
      {"turned photo, --all", TurnedPhoto, {"--all"}},
      {"large photo", LargePhoto, {}},
      {"large photo, --all", LargePhoto, {"--all"}},
  };
  for (const TFilterCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTempFolder folder;
    const std::string source = folder.PathOf("in.jpg");
    const std::string output = folder.PathOf("in_Ex.jpg");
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
}

// An input that cannot be cleaned leaves standard output empty, by every
// rule, and its failure names standard input.
TEST(StreamFilter, RefusedInputWritesNothing) {
  const Bytes photo = GpsPhoto();
  const std::pair<const char*, std::string> inputs[] = {
      {"not a JPEG", "plain words, no photo"},
      {"nothing", ""},
      {"cut inside its head", Text(Bytes(photo.begin(), photo.begin() + 400))},
      {"cut after its SOI", "\xFF\xD8\xFF"},
  };
  for (const auto& [name, input] : inputs) {
    for (const TArgs& options : {TArgs{}, TArgs{"--all"}}) {
      SCOPED_TRACE(std::string(name) + (options.empty() ? "" : ", --all"));
      const TProgramEnd end = RunProgram(With(options, "-"), input);
      EXPECT_EQ(end.Status, 1);
      EXPECT_EQ(end.Out, "");
      EXPECT_TRUE(end.Err.starts_with("vorlanth: standard input: ")) << end.Err;
      EXPECT_TRUE(end.Err.ends_with("\n1 failed\n")) << end.Err;
    }
  }
}

// --show - lists standard input as it lists the same bytes in a file.
TEST(StreamFilter, ShowListsStandardInputAsAFile) {
  TTempFolder folder;
  const std::string source = folder.PathOf("in.jpg");
  const Bytes photo = GpsPhoto();
  WriteFile(source, photo);
  for (const TArgs& options : {TArgs{"--show"}, TArgs{"--show", "--raw"}, TArgs{"--show", "--json"}}) {
    SCOPED_TRACE(options.back());
    const TProgramEnd file = RunProgram(With(options, source));
    ASSERT_EQ(file.Status, 0) << file.Err;
    const TProgramEnd piped = RunProgram(With(options, "-"), Text(photo));
    EXPECT_EQ(piped.Status, 0) << piped.Err;
    EXPECT_EQ(piped.Out, Replaced(file.Out, source, "-"));
    EXPECT_NE(piped.Out.find("GPS"), std::string::npos) << piped.Out;
  }
  const TProgramEnd refused = RunProgram(With({"--show"}, "-"), "no photo");
  EXPECT_EQ(refused.Status, 1);
  EXPECT_EQ(refused.Out, "");
}

}  // namespace
}  // namespace vorlanth
