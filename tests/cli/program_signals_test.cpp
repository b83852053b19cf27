#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "app/job/process_file.h"
#include "tests/support/front_end_files.h"
#include "tests/support/large_jpeg.h"
#include "tests/support/program_run.h"
#include "tests/support/quiet_pipe.h"
#include "tests/support/samples.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

using namespace std::chrono_literals;
using test::Bytes;
using TLines = std::vector<std::string>;

constexpr std::int64_t kMiB = 1024 * 1024;
constexpr std::int64_t kLargeSize = 2048 * kMiB;

// The size of the largest file in folder that the program holds open,
// other than the source: its output while it is written (a file without a
// name shows in /proc as the folder's "#inode (deleted)").
std::int64_t OutputBeingWritten(pid_t pid, const std::string& folder, const std::string& source) {
  std::int64_t largest = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    std::error_code gone;
    const std::string target = std::filesystem::read_symlink(entry.path(), gone).string();
    struct stat info {};
    if (gone || !target.starts_with(folder + "/") || target == source || ::stat(entry.path().c_str(), &info) != 0) {
      continue;
    }
    largest = std::max<std::int64_t>(largest, info.st_size);
  }
  return largest;
}

// Waits until the program has written bytes bytes of an output; false when
// it ended first or patience ran out.
bool WaitForOutput(const test::TRunningProgram& program, const std::string& folder, const std::string& source,
                   std::int64_t bytes) {
  for (const auto end = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < end;) {
    if (OutputBeingWritten(program.Pid(), folder, source) >= bytes) return true;
    if (::kill(program.Pid(), 0) != 0) return false;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

TEST(ProgramSignals, InterruptAndTerminationStopTheBatchAndLeaveNothingHalfWritten) {
  const std::pair<int, int> cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
  for (const auto& [signal, status] : cases) {
    SCOPED_TRACE("signal " + std::to_string(signal));
    test::TTempFolder folder;
    const std::string big = folder.PathOf("big.jpg");
    test::WriteJpegFile(folder.PathOf("a.jpg"));
    test::WriteLargeJpegFile(big, "exif_only.jpg", kLargeSize);
    test::WriteJpegFile(folder.PathOf("c.jpg"));
    struct stat before {};
    ASSERT_EQ(::stat(big.c_str(), &before), 0);

    test::TRunningProgram program(
        {test::CommandLineProgram(), "-j", "1", folder.PathOf("a.jpg"), big, folder.PathOf("c.jpg")});
    ASSERT_TRUE(WaitForOutput(program, folder.Path().string(), big, 64 * kMiB)) << "the copy was not seen";
    program.Signal(signal);
    const test::TProgramEnd end = program.Wait();

    EXPECT_EQ(end.Status, status) << end.Err;
    EXPECT_EQ(end.Out, folder.PathOf("a_Ex.jpg") + "\n");
    EXPECT_TRUE(end.Err.ends_with("vorlanth: stopped; 2 files not cleaned\n1 cleaned\n")) << end.Err;
    EXPECT_EQ(folder.Names(), (TLines{"a.jpg", "a_Ex.jpg", "big.jpg", "c.jpg"}));
    struct stat after {};
    ASSERT_EQ(::stat(big.c_str(), &after), 0);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_TRUE(test::IsLargeJpegFile(big, "exif_only.jpg", kLargeSize));
  }
}

// Standard input is a pipe whose writer sent the first bytes of a photo and
// then went quiet: the program waits in its read. A request to stop ends
// that wait, with nothing written to standard output.
TEST(ProgramSignals, AStopRequestEndsAWaitOnAQuietPipe) {
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{"-"}, SIGINT}, {{"-"}, SIGTERM}, {{"--all", "-"}, SIGTERM}, {{"--show", "-"}, SIGINT}};
  const test::Bytes photo = test::ReadFile(test::SamplePath("gps_thumbnail_xmp.jpg"));
  for (const auto& [options, signal] : cases) {
    SCOPED_TRACE(options.front() + ", signal " + std::to_string(signal));
    const test::TQuietPipe pipe{std::span(photo).first(1000)};
    std::vector<std::string> arguments = {test::CommandLineProgram()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const auto program = pipe.Start(arguments);

    // Once the pipe is empty the program has read what was sent and waits.
    int unread = 1;
    for (const auto end = std::chrono::steady_clock::now() + 60s;
         unread > 0 && std::chrono::steady_clock::now() < end;) {
      std::this_thread::sleep_for(10ms);
      ASSERT_EQ(::ioctl(pipe.ReadEnd(), FIONREAD, &unread), 0);
    }
    ASSERT_EQ(unread, 0) << "the program read nothing";
    std::this_thread::sleep_for(100ms);
    program->Signal(signal);
    // A program still waiting is ended by the test, which then fails.
    const auto [ended, end] = test::WaitAtMost(*program, 20s);

    EXPECT_TRUE(ended) << "the program went on waiting";
    EXPECT_EQ(end.Status, signal == SIGINT ? 130 : 143) << end.Err;
    if (options.front() != "--show") {
      EXPECT_EQ(end.Out, "");
      // Told as a stop, not as a photo cut short.
      EXPECT_NE(end.Err.find("stopped"), std::string::npos) << end.Err;
    }
  }
}

// A batch killed outright at any moment of an overwrite run leaves each
// photo either as it was or completely cleaned. A photo is replaced by
// renaming a complete copy that was given a hidden name first, since a
// rename needs a name to move from: a death between the two steps leaves
// that copy, whole, and nothing else.
TEST(ProgramSignals, ASuddenDeathLeavesEachPhotoWholeAndNoPartialFile) {
  test::TTempFolder reference;
  test::WriteJpegFile(reference.PathOf("photo.jpg"));
  const Bytes original = test::ReadFile(reference.PathOf("photo.jpg"));
  const Bytes cleaned = test::ReadFile(ProcessFile(reference.PathOf("photo.jpg"), false).OutputFileName);
  const std::int64_t cleanedLargeSize = kLargeSize - static_cast<std::int64_t>(original.size() - cleaned.size());
  constexpr std::size_t kFiles = 30;
  constexpr std::size_t kLarge = 15;

  // After so many paths were told, or (0) while the large file is copied.
  for (const std::size_t moment : {1u, 12u, 0u, 25u}) {
    SCOPED_TRACE("moment " + std::to_string(moment));
    test::TTempFolder folder;
    std::vector<std::string> arguments = {test::CommandLineProgram(), "--overwrite"};
    TLines names;
    for (std::size_t i = 0; i < kFiles; ++i) {
      names.push_back("p" + std::to_string(100 + i) + ".jpg");
      arguments.push_back(folder.PathOf(names.back()));
      if (i == kLarge) {
        test::WriteLargeJpegFile(arguments.back(), "exif_only.jpg", kLargeSize);
      } else {
        test::WriteJpegFile(arguments.back());
      }
    }
    test::TRunningProgram program(arguments);
    const bool reached = moment == 0 ? WaitForOutput(program, folder.Path().string(), arguments[2 + kLarge], 64 * kMiB)
                                     : program.WaitForLines(moment);
    program.Signal(SIGKILL);
    program.Wait();
    EXPECT_TRUE(reached);

    TLines left;
    for (const std::string& name : folder.Names()) {
      const std::size_t marker = name.find(".vorlanth-");
      if (name.starts_with(".") && marker != std::string::npos) {
        const std::string photo = name.substr(1, marker - 1);
        const std::string copy = folder.PathOf(name);
        EXPECT_NE(std::find(names.begin(), names.end(), photo), names.end()) << name;
        const bool whole = photo == names[kLarge]
                               ? static_cast<std::int64_t>(std::filesystem::file_size(copy)) == cleanedLargeSize &&
                                     !test::HeadHoldsExif(copy)
                               : test::ReadFile(copy) == cleaned;
        EXPECT_TRUE(whole) << name << " is no whole cleaned copy";
        continue;
      }
      left.push_back(name);
    }
    EXPECT_EQ(left, names);
    for (std::size_t i = 0; i < kFiles; ++i) {
      const std::string& file = arguments[2 + i];
      if (i == kLarge) {
        const bool asItWas = test::IsLargeJpegFile(file, "exif_only.jpg", kLargeSize);
        const bool wholeCleaned = static_cast<std::int64_t>(std::filesystem::file_size(file)) == cleanedLargeSize &&
                                  !test::HeadHoldsExif(file) &&
                                  test::ReadFilePart(file, cleanedLargeSize - 2, 2) == test::MakeBytes({0xFF, 0xD9});
        EXPECT_TRUE(asItWas || wholeCleaned) << file;
      } else {
        const Bytes now = test::ReadFile(file);
        EXPECT_TRUE(now == original || now == cleaned) << file;
      }
    }
  }
}

}  // namespace
}  // namespace vorlanth
