#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/bytes.h"
#include "tests/support/command_line_run.h"
#include "tests/support/program_run.h"
#include "tests/support/samples.h"
#include "tests/support/temp_folder.h"
#include "tests/support/umask.h"

namespace vorlanth {
namespace {

using namespace test;
namespace fs = std::filesystem;
using TArgs = std::vector<std::string>;

// A small tree of photos to clean with -r: in.jpg, trip/b.jpg and
// trip/day 2/c.JPG, beside a file that is no photo.
struct TPhotoTree {
  explicit TPhotoTree(const TTempFolder& folder) : Root(folder.PathOf("photos")) {
    fs::create_directories(Root + "/trip/day 2");
    WriteFile(Root + "/in.jpg", ReadFile(SamplePath("gps_thumbnail_xmp.jpg")));
    WriteFile(Root + "/trip/b.jpg", ReadFile(SamplePath("exif_only.jpg")));
    WriteFile(Root + "/trip/day 2/c.JPG", ReadFile(SamplePath("gps_thumbnail_xmp.jpg")));
    WriteFile(Root + "/trip/notes.txt", BytesOf("notes"));
    // The rebuilt folder takes these bits, less the umask.
    fs::permissions(Root + "/trip", fs::perms(0751));
  }
  const std::string Root;
  const std::vector<std::string> Photos = {"in.jpg", "trip/b.jpg", "trip/day 2/c.JPG"};
};

std::vector<std::string> SortedLines(const std::string& text) {
  std::vector<std::string> lines = Lines(text);
  std::sort(lines.begin(), lines.end());
  return lines;
}

TProgramEnd RunVorlanthProgram(TArgs arguments) {
  arguments.insert(arguments.begin(), CommandLineProgram());
  return RunProgram(arguments);
}

// Every photo of the tree goes to the same place below the output folder,
// under its own name, as the stream filter cleans it; the sources and their
// folders stay as they were, and a second run replaces the outputs with
// the same bytes.
TEST(OutputFolder, RebuildsTheTreeAndARunAgainGivesTheSame) {
  const TUmask umask(022);
  TTempFolder folder;
  const TPhotoTree tree(folder);
  const std::string out = folder.PathOf("out");
  std::vector<Bytes> sources;
  std::vector<std::string> expectedPaths;
  for (const std::string& photo : tree.Photos) {
    sources.push_back(ReadFile(tree.Root + "/" + photo));
    expectedPaths.push_back(out + "/" + photo);
  }
  std::sort(expectedPaths.begin(), expectedPaths.end());

  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const TProgramEnd end = RunVorlanthProgram({"-r", "-o", out, tree.Root});
    ASSERT_EQ(end.Status, 0) << end.Err;
    EXPECT_EQ(SortedLines(end.Out), expectedPaths);
    for (std::size_t i = 0; i < tree.Photos.size(); ++i) {
      const std::string& photo = tree.Photos[i];
      EXPECT_EQ(ReadFile(tree.Root + "/" + photo), sources[i]) << photo;
      const TProgramEnd alone = RunVorlanthProgram({"--stdout", tree.Root + "/" + photo});
      ASSERT_EQ(alone.Status, 0) << alone.Err;
      const Bytes written = ReadFile(out + "/" + photo);
      EXPECT_TRUE(std::string(written.begin(), written.end()) == alone.Out) << photo;
      EXPECT_NE(written, sources[i]) << photo;
    }
    EXPECT_EQ(folder.Names("photos"), (std::vector<std::string>{"in.jpg", "trip"}));
    EXPECT_EQ(folder.Names("photos/trip"), (std::vector<std::string>{"b.jpg", "day 2", "notes.txt"}));
    EXPECT_EQ(folder.Names("out/trip"), (std::vector<std::string>{"b.jpg", "day 2"}));
    struct stat rebuilt {};
    ASSERT_EQ(::stat((out + "/trip").c_str(), &rebuilt), 0);
    EXPECT_EQ(rebuilt.st_mode & 07777, 0751u & ~022u);
  }
}

// A folder that would take an output over its source or be searched for
// photos again is refused before anything is read or made: a usage error
// that names the folder.
TEST(OutputFolder, RefusesAFolderOfTheBatch) {
  TTempFolder folder;
  const TPhotoTree tree(folder);
  const std::string elsewhere = folder.PathOf("elsewhere");
  fs::create_directory(elsewhere);
  fs::create_directory_symlink(tree.Root, folder.PathOf("link"));
  const std::pair<TArgs, std::string> cases[] = {
      {{"-r", "-o", tree.Root, tree.Root}, tree.Root},
      {{"-r", "-o", tree.Root + "/trip", tree.Root}, tree.Root + "/trip"},
      {{"-r", "-o", tree.Root + "/trip/new", tree.Root}, tree.Root + "/trip/new"},
      {{"-r", "-o", folder.PathOf("link"), tree.Root}, folder.PathOf("link")},
      {{"-o", tree.Root + "/trip/.", tree.Root + "/in.jpg", tree.Root + "/trip/b.jpg"}, tree.Root + "/trip/."},
      {{"-o", elsewhere + "/new/deeper", tree.Root + "/in.jpg"}, elsewhere + "/new/deeper"},
      {{"-o", tree.Root + "/in.jpg", tree.Root + "/trip/b.jpg"}, tree.Root + "/in.jpg"},
  };
  for (const auto& [arguments, named] : cases) {
    SCOPED_TRACE(named);
    const TProgramEnd end = RunVorlanthProgram(arguments);
    EXPECT_EQ(end.Status, 2) << end.Err;
    EXPECT_EQ(end.Out, "");
    EXPECT_TRUE(end.Err.starts_with("vorlanth: " + named + ": ")) << end.Err;
    EXPECT_EQ(folder.Names("photos"), (std::vector<std::string>{"in.jpg", "trip"}));
    EXPECT_EQ(folder.Names("photos/trip"), (std::vector<std::string>{"b.jpg", "day 2", "notes.txt"}));
    EXPECT_TRUE(folder.Names("elsewhere").empty());
  }
}

// A link planted in the output folder, at an output's name or at a folder
// on its way, is never followed: that file fails, the others are cleaned,
// and what the link points at stays as it was.
TEST(OutputFolder, NeverFollowsALinkPlantedInIt) {
  struct TPlanting {
    const char* What;
    const char* Planted;
    const char* CleanedAnyway;
  };
  const TPlanting plantings[] = {
      {"at an output's name", "in.jpg", "trip/day 2/c.JPG"},
      {"at a folder on an output's way", "trip", "in.jpg"},
  };
  for (const auto& [what, planted, cleanedAnyway] : plantings) {
    SCOPED_TRACE(what);
    TTempFolder folder;
    const TPhotoTree tree(folder);
    const std::string out = folder.PathOf("out");
    const std::string victim = folder.PathOf("victim");
    fs::create_directory(out);
    fs::create_directory(victim);
    WriteFile(victim + "/in.jpg", BytesOf("not to be replaced"));
    fs::create_symlink(victim + (std::string(planted) == "in.jpg" ? "/in.jpg" : ""), out + "/" + planted);

    const TProgramEnd end = RunVorlanthProgram({"-r", "-o", out, tree.Root});
    EXPECT_EQ(end.Status, 1) << end.Err;
    EXPECT_NE(end.Err.find(out + "/" + planted), std::string::npos) << end.Err;
    EXPECT_TRUE(fs::is_symlink(out + "/" + planted));
    EXPECT_EQ(folder.Names("victim"), (std::vector<std::string>{"in.jpg"}));
    EXPECT_EQ(ReadFile(victim + "/in.jpg"), BytesOf("not to be replaced"));
    EXPECT_TRUE(fs::is_regular_file(out + "/" + cleanedAnyway));
    EXPECT_NE(end.Out.find(out + "/" + cleanedAnyway + "\n"), std::string::npos) << end.Out;
  }
}

// Two sources of one name would meet in the folder: the second is refused
// as a batch refuses two files with one output.
TEST(OutputFolder, RefusesTwoSourcesOfOneName) {
  TTempFolder folder;
  const TPhotoTree tree(folder);
  const std::string out = folder.PathOf("out");
  const std::string other = folder.PathOf("other");
  fs::create_directory(other);
  WriteFile(other + "/b.jpg", ReadFile(SamplePath("gps_thumbnail_xmp.jpg")));
  const TProgramEnd end = RunVorlanthProgram({"-o", out, tree.Root + "/trip/b.jpg", other + "/b.jpg"});
  EXPECT_EQ(end.Status, 1) << end.Err;
  EXPECT_EQ(end.Out, out + "/b.jpg\n");
  EXPECT_NE(end.Err.find(other + "/b.jpg: not cleaned"), std::string::npos) << end.Err;
  const Bytes written = ReadFile(out + "/b.jpg");
  EXPECT_TRUE(std::string(written.begin(), written.end()) ==
              RunVorlanthProgram({"--stdout", tree.Root + "/trip/b.jpg"}).Out);
}

}  // namespace
}  // namespace vorlanth
