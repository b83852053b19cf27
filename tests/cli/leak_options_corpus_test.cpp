// The command line's --keep-orientation, -p and --all over every photograph
// of the shared corpus. The corpus holds no turned photo (each has
// Orientation 1 or none), so each photo is first given a turn by the Exif
// writer, the turns 2 to 8 in rotation; photos whose Exif cannot be
// rewritten are left out, and most must remain.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "app/cli/console.h"
#include "app/job/output_name.h"
#include "app/job/process_file.h"
#include "metadata/cleaning/kept_orientation.h"
#include "metadata/exif/exif_data.h"
#include "metadata/jpeg/jpeg_head.h"
#include "platform/exceptions.h"
#include "platform/file_stream.h"
#include "platform/memory_stream.h"
#include "tests/support/command_line_run.h"
#include "tests/support/file_times.h"
#include "tests/support/needs_corpus.h"
#include "tests/support/outside_program.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

using namespace test;

// Copies of the corpus photos, each with a turn written into its Exif, in
// folder; returns the turn of each copy by its path.
std::map<std::string, TTiffOrientation> WriteTurnedCopies(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::map<std::string, TTiffOrientation> turns;
  int next = 0;
  for (const auto& photo : CorpusJpegFiles()) {
    const auto turn = static_cast<TTiffOrientation>(2 + next % 7);
    TMemoryStream source;
    source.LoadFromFile(photo.string());
    TMemoryStream turned;
    try {
      TExifData data;
      data.ReadJPEGMetadata(source);
      data.SetOrientation(turn);
      source.SetPosition(0);
      data.RewriteJPEG(source, turned);
    } catch (const Exception&) {
      continue;  // damaged beyond what the writer takes
    }
    const std::string path =
        (folder / (photo.parent_path().filename().string() + "-" + photo.filename().string())).string();
    turned.SaveToFile(path);
    turns[path] = turn;
    ++next;
  }
  return turns;
}

TTiffOrientation OrientationOf(const std::string& fileName) {
  TFileStream file(fileName, TFileMode::fmOpenRead);
  return FindKeptOrientation(ReadJPEGHead(file)).Orientation;
}

TEST(LeakOptionsCorpus, KeepOrientationAndPreserveTimesHoldForEveryTurnedPhoto) {
  VORLANTH_NEEDS_CORPUS();
  TTempFolder folder;
  const std::vector<std::vector<std::string>> optionSets = {{"--keep-orientation", "-p"},
                                                            {"--all", "--keep-orientation", "--preserve-times"}};
  for (std::size_t set = 0; set < optionSets.size(); ++set) {
    SCOPED_TRACE(testing::PrintToString(optionSets[set]));
    const auto turns = WriteTurnedCopies(folder.Path() / std::to_string(set));
    std::cout << turns.size() << " of " << CorpusJpegFiles().size() << " photos took a turn\n";
    EXPECT_GE(turns.size(), CorpusJpegFiles().size() * 3 / 4) << "too few photos took a turn";
    std::vector<std::string> arguments = optionSets[set];
    for (const auto& [path, turn] : turns) {
      SetStatTimes(path, OddTimes());
      arguments.push_back(path);
    }
    const TCommandLineRun run = RunVorlanth(arguments, ProcessFileWith);
    EXPECT_EQ(run.Status, kExitSuccess) << run.Err;
    const std::vector<std::string> outputs = Lines(run.Out);
    ASSERT_EQ(outputs.size(), turns.size()) << run.Err;
    // The outputs are told in the order the files are done.
    std::map<std::string, TTiffOrientation> turnOfOutput;
    for (const auto& [path, turn] : turns) turnOfOutput[OutputFileName(path, false)] = turn;
    for (const std::string& output : outputs) {
      SCOPED_TRACE(output);
      ASSERT_TRUE(turnOfOutput.contains(output));
      // Before the output is read, which moves its access time.
      const TStatTimes times = StatTimes(output);
      EXPECT_TRUE(SameTime(times.Modified, OddTimes().Modified));
      EXPECT_TRUE(SameTime(times.Accessed, OddTimes().Accessed));
      EXPECT_EQ(OrientationOf(output), turnOfOutput[output]);
    }
  }
}

// What exiftool reports of a file that holds only what the picture needs:
// the file system's facts, the picture's structure, JFIF, the ICC profile,
// Adobe's colour transform and the sizes derived from them; with the
// orientation kept, IFD0's Orientation and the byte order of its block.
bool StructureOnly(const std::string& group, const std::string& tag, bool orientationKept) {
  static const std::set<std::string> kFileTags = {"FileType",      "FileTypeExtension", "MIMEType",
                                                  "ImageWidth",    "ImageHeight",       "EncodingProcess",
                                                  "BitsPerSample", "ColorComponents",   "YCbCrSubSampling"};
  if (group == "System") return true;
  if (group == "ExifTool") return tag == "ExifToolVersion";
  if (group == "File") return kFileTags.contains(tag) || (orientationKept && tag == "ExifByteOrder");
  if (group == "JFIF") return !tag.starts_with("Thumbnail");
  if (group == "ICC_Profile" || group.starts_with("ICC-") || group == "Adobe") return true;
  if (group == "Composite") return tag == "ImageSize" || tag == "Megapixels";
  return orientationKept && group == "IFD0" && tag == "Orientation";
}

// Every line of exiftool's listing that is no structure, under the name of
// the file it came from.
std::vector<std::string> Beyond(const std::string& listing, bool orientationKept, std::size_t& files) {
  std::vector<std::string> found;
  std::string file;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("======== ")) {
      file = line.substr(9);
      ++files;
      continue;
    }
    if (!line.starts_with("[")) continue;  // exiftool's closing count
    const std::size_t close = line.find(']');
    std::istringstream rest(line.substr(close + 1));
    std::string tag;
    rest >> tag;
    if (!StructureOnly(line.substr(1, close - 1), tag, orientationKept)) found.push_back(file + ": " + line);
  }
  return found;
}

TEST(LeakOptionsCorpus, AnOutsideReaderFindsNothingButStructureAfterAll) {
  VORLANTH_NEEDS_CORPUS();
  const auto exiftool = FindProgram("exiftool");
  if (!exiftool) GTEST_SKIP() << "exiftool is not installed (Debian's libimage-exiftool-perl)";
  TTempFolder folder;
  std::filesystem::copy(CorpusFolder(), folder.Path() / "plain", std::filesystem::copy_options::recursive);
  WriteTurnedCopies(folder.Path() / "turned");
  for (const bool keepOrientation : {false, true}) {
    SCOPED_TRACE(keepOrientation ? "--all --keep-orientation over turned copies" : "--all");
    std::vector<std::string> arguments = {CommandLineProgram(), "--all", "-r"};
    if (keepOrientation) arguments.push_back("--keep-orientation");
    arguments.push_back((folder.Path() / (keepOrientation ? "turned" : "plain")).string());
    const TProgramEnd cleaned = TRunningProgram(arguments).Wait();
    ASSERT_EQ(cleaned.Status, kExitSuccess) << cleaned.Err;
    std::vector<std::string> reading = {*exiftool, "-a", "-G1", "-s"};
    const std::vector<std::string> outputs = Lines(cleaned.Out);
    ASSERT_FALSE(outputs.empty());
    reading.insert(reading.end(), outputs.begin(), outputs.end());
    const TProgramEnd listing = TRunningProgram(reading).Wait();
    std::size_t files = 0;
    const std::vector<std::string> beyond = Beyond(listing.Out, keepOrientation, files);
    EXPECT_EQ(files, outputs.size()) << listing.Err;
    EXPECT_TRUE(beyond.empty()) << testing::PrintToString(beyond);
    if (keepOrientation) {
      EXPECT_NE(listing.Out.find("[IFD0]"), std::string::npos) << "no kept orientation was seen";
    }
  }
}

}  // namespace
}  // namespace vorlanth
