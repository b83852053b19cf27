#include "app/cli/run_command_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <thread>
#include <tuple>

#include "app/job/batch_texts.h"
#include "app/job/output_name.h"
#include "app/job/process_file.h"
#include "platform/cancellation.h"
#include "platform/scope_guard.h"
#include "tests/support/front_end_files.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

using namespace std::chrono_literals;
using TLines = std::vector<std::string>;

struct TRun {
  int Status;
  std::string Out;
  std::string Err;
};

TRun RunVorlanth(std::vector<std::string> arguments, const TFileJob& job, bool errIsTerminal = false) {
  arguments.insert(arguments.begin(), "vorlanth");
  std::vector<const char*> argv;
  for (const auto& argument : arguments) argv.push_back(argument.c_str());
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), job, {out, err, errIsTerminal});
  return {status, out.str(), err.str()};
}

TLines Lines(const std::string& text) {
  TLines lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Every call, from any thread.
class TCallLog {
 public:
  void Add(const std::string& call) {
    std::lock_guard lock(FMutex);
    FCalls.push_back(call);
  }
  TLines Calls() {
    std::lock_guard lock(FMutex);
    return FCalls;
  }

 private:
  std::mutex FMutex;
  TLines FCalls;
};

TFileJob NeverRun() {
  return [](const std::string& fileName, bool) -> TFileResult {
    ADD_FAILURE() << "cleaned " << fileName;
    return {};
  };
}

class CommandLine : public testing::Test {
 protected:
  std::string Photo(const std::string& name) {
    const std::string path = folder_.PathOf(name);
    test::WriteJpegFile(path);
    return path;
  }
  test::TTempFolder folder_;
};

TEST_F(CommandLine, WritesThePathOfEachCleanedFileAndTheClosingCount) {
  const std::string a = Photo("a.JPG");
  const std::string b = Photo("b_Ex.jpg");
  const TRun run = RunVorlanth({a, b}, ProcessFile);
  EXPECT_EQ(run.Status, kExitSuccess);
  EXPECT_EQ(run.Out, folder_.PathOf("a_Ex.jpg") + "\n" + b + "\n");
  EXPECT_EQ(run.Err, ClosingText(2) + "\n");
  EXPECT_EQ(folder_.Names(), (TLines{"a.JPG", "a_Ex.jpg", "b_Ex.jpg"}));
}

TEST_F(CommandLine, OverwriteWritesEachFileOverItself) {
  const std::string a = Photo("a.JPG");
  const TRun run = RunVorlanth({"--overwrite", a}, ProcessFile);
  EXPECT_EQ(run.Status, kExitSuccess);
  EXPECT_EQ(run.Out, a + "\n");
  EXPECT_EQ(folder_.Names(), TLines{"a.JPG"});
}

TEST_F(CommandLine, AFailingFileIsReportedAndTheBatchGoesOn) {
  const std::string a = Photo("a.jpg");
  const std::string text = folder_.PathOf("notes.txt");
  test::WriteNotesFile(text);
  const std::string c = Photo("c.jpg");
  const TRun run = RunVorlanth({a, text, c}, ProcessFile);
  EXPECT_EQ(run.Status, kExitFailure);
  EXPECT_EQ(Lines(run.Out), (TLines{folder_.PathOf("a_Ex.jpg"), folder_.PathOf("c_Ex.jpg")}));
  EXPECT_EQ(Lines(run.Err), (TLines{"vorlanth: " + text + ": " + test::kNotesIsNotAJpeg, ClosingText(2)}));
}

TEST_F(CommandLine, FoldersArePassedOverWithANoteUnlessRecursive) {
  Photo("a.jpg");
  std::filesystem::create_directory(folder_.PathOf("sub"));
  Photo("sub/b.JPEG");
  Photo("sub/c.png");

  const TRun passed = RunVorlanth({folder_.Path().string()}, NeverRun());
  EXPECT_EQ(passed.Status, kExitSuccess);
  EXPECT_EQ(passed.Out, "");
  EXPECT_EQ(Lines(passed.Err), (TLines{"vorlanth: " + folder_.Path().string() +
                                           ": a folder, passed over (--recursive cleans the JPEG files in it)",
                                       ClosingText(0)}));

  const TRun recursive = RunVorlanth({"-r", folder_.Path().string()}, ProcessFile);
  EXPECT_EQ(recursive.Status, kExitSuccess);
  EXPECT_EQ(Lines(recursive.Out), (TLines{folder_.PathOf("a_Ex.jpg"), folder_.PathOf("sub/b_Ex.jpeg")}));
  EXPECT_EQ(recursive.Err, ClosingText(2) + "\n");
}

TEST_F(CommandLine, ANameThatIsNoFileIsPassedOverWithANote) {
  const std::string missing = folder_.PathOf("missing.jpg");
  const TRun run = RunVorlanth({missing}, ProcessFile);
  EXPECT_EQ(run.Status, kExitSuccess);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(Lines(run.Err), (TLines{"vorlanth: " + missing + ": not an existing file, passed over", ClosingText(0)}));
}

TEST_F(CommandLine, BadUsageSaysWhyAndCleansNothing) {
  const TRun run = RunVorlanth({"--jobs", "0", Photo("a.jpg")}, NeverRun());
  EXPECT_EQ(run.Status, kExitUsage);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err,
            "vorlanth: --jobs wants a whole number from 1 to 1024, not \"0\"\n"
            "Try 'vorlanth --help' for more information.\n");
  EXPECT_EQ(RunVorlanth({}, NeverRun()).Status, kExitUsage);
}

TEST_F(CommandLine, HelpAndVersionGoToStandardOutput) {
  const TRun help = RunVorlanth({"--help", Photo("a.jpg")}, NeverRun());
  EXPECT_EQ(help.Status, kExitSuccess);
  EXPECT_TRUE(help.Out.starts_with("Usage: vorlanth [--overwrite] [-r|--recursive] [-j N|--jobs N] FILE|FOLDER...\n"))
      << help.Out;
  EXPECT_EQ(help.Err, "");

  const TRun version = RunVorlanth({"--version"}, NeverRun());
  EXPECT_EQ(version.Status, kExitSuccess);
  const std::string number = version.Out.substr(9, version.Out.size() - 10);
  EXPECT_TRUE(version.Out.starts_with("vorlanth ") && version.Out.ends_with('\n') && !number.empty() &&
              number[0] != '.' && number.find_first_not_of("0123456789.") == std::string::npos)
      << version.Out;
}

TEST_F(CommandLine, ProgressIsShownOnlyOnATerminal) {
  const std::vector<std::string> files = {Photo("a.jpg"), Photo("b.jpg")};

  const TRun piped = RunVorlanth(files, ProcessFile, false);
  EXPECT_EQ(piped.Err, ClosingText(2) + "\n");

  const TRun watched = RunVorlanth(files, ProcessFile, true);
  const std::size_t first = watched.Err.find(ProgressText(1, 2));
  const std::size_t second = watched.Err.find(ProgressText(2, 2));
  EXPECT_NE(first, std::string::npos) << watched.Err;
  EXPECT_NE(second, std::string::npos) << watched.Err;
  EXPECT_LT(first, second);
  // Each progress text is cleared away before the next line is written.
  EXPECT_TRUE(watched.Err.ends_with("\r\x1b[K" + ClosingText(2) + "\n")) << watched.Err;
  EXPECT_EQ(watched.Out, piped.Out);
}

TEST_F(CommandLine, PathsComeInArgumentOrderWhateverOrderTheFilesFinishIn) {
  std::vector<std::string> files;
  for (int i = 0; i < 6; ++i) files.push_back(folder_.PathOf("p" + std::to_string(i) + ".jpg"));
  TCallLog log;
  // Later files finish first.
  const TFileJob job = [&](const std::string& fileName, bool overwrite) -> TFileResult {
    const int number = fileName[fileName.size() - 5] - '0';
    std::this_thread::sleep_for((6 - number) * 20ms);
    log.Add(fileName);
    return {TFileOutcome::foCleaned, OutputFileName(fileName, overwrite)};
  };
  TLines expected;
  for (const auto& file : files) expected.push_back(OutputFileName(file, false));

  for (const char* jobs : {"1", "3", "6"}) {
    std::vector<std::string> arguments = {"-j", jobs};
    arguments.insert(arguments.end(), files.begin(), files.end());
    const TRun run = RunVorlanth(arguments, job);
    EXPECT_EQ(Lines(run.Out), expected) << jobs << " jobs";
  }
  TLines calls = log.Calls();
  EXPECT_EQ(calls.size(), 18u);
  // With one job the files are taken in order.
  calls.resize(6);
  EXPECT_EQ(calls, files);
}

// a.jpg and a.JPG share one output, so they are cleaned in turn, b.jpg
// between them in the argument list: the output still follows the arguments.
TEST_F(CommandLine, OutputFollowsTheArgumentsWhenFilesShareAnOutput) {
  const std::vector<std::string> files = {folder_.PathOf("a.jpg"), folder_.PathOf("b.jpg"), folder_.PathOf("a.JPG"),
                                          folder_.PathOf("c.jpg")};
  const TFileJob job = [](const std::string& fileName, bool overwrite) -> TFileResult {
    return {TFileOutcome::foCleaned, OutputFileName(fileName, overwrite) + " from " + fileName};
  };
  TLines expected;
  for (const auto& file : files) expected.push_back(OutputFileName(file, false) + " from " + file);
  for (const char* jobs : {"1", "2"}) {
    std::vector<std::string> arguments = {"-j", jobs};
    arguments.insert(arguments.end(), files.begin(), files.end());
    EXPECT_EQ(Lines(RunVorlanth(arguments, job).Out), expected) << jobs << " jobs";
  }
}

TEST_F(CommandLine, NotesGoToStandardErrorOneALineAndASalvagedFileSucceeds) {
  const std::string a = folder_.PathOf("a.jpg");
  const TFileJob job = [](const std::string& fileName, bool overwrite) -> TFileResult {
    return {TFileOutcome::foCleaned,
            OutputFileName(fileName, overwrite),
            {fileName + ": Exif block unreadable (thumbnail is not a JPEG); removed"}};
  };
  const TRun run = RunVorlanth({a}, job);
  EXPECT_EQ(run.Status, kExitSuccess);
  EXPECT_EQ(run.Out, folder_.PathOf("a_Ex.jpg") + "\n");
  EXPECT_EQ(Lines(run.Err),
            (TLines{"vorlanth: " + a + ": Exif block unreadable (thumbnail is not a JPEG); removed", ClosingText(1)}));
}

// The request comes while the second file is written, as a signal would:
// the files begun are finished, no later one is begun.
TEST_F(CommandLine, ACancellationEndsTheBatchWithTheClosingCountAndItsStatus) {
  const std::tuple<TCancelRequest, const char*, int> cases[] = {
      {TCancelRequest::crInterrupt, "1", kExitInterrupted},
      {TCancelRequest::crTerminate, "1", kExitTerminated},
      {TCancelRequest::crInterrupt, "2", kExitInterrupted},
  };
  for (const auto& [request, jobs, status] : cases) {
    SCOPED_TRACE(std::string(jobs) + " jobs, status " + std::to_string(status));
    TScopeGuard clear([] { ClearCancelRequest(); });
    TCallLog log;
    const TFileJob job = [&, request = request](const std::string& fileName, bool overwrite) -> TFileResult {
      log.Add(fileName);
      if (fileName.ends_with("b.jpg")) {
        // With two jobs, a.jpg may be on its way on the other worker.
        for (int wait = 0; wait < 10000 && log.Calls().front() == fileName; ++wait) std::this_thread::sleep_for(1ms);
        RequestCancel(request);
      }
      return {TFileOutcome::foCleaned, OutputFileName(fileName, overwrite)};
    };
    std::vector<std::string> arguments = {"-j", jobs};
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg"}) {
      arguments.push_back(folder_.PathOf(name));
    }
    const TRun run = RunVorlanth(arguments, job);
    EXPECT_EQ(run.Status, status);
    const TLines written = Lines(run.Out);
    const TLines calls = log.Calls();
    // With two jobs the other worker may have begun one more file.
    EXPECT_LE(calls.size(), std::string(jobs) == "1" ? 2u : 3u);
    EXPECT_EQ(written.size(), calls.size());
    EXPECT_EQ(TLines(written.begin(), written.begin() + 2),
              (TLines{folder_.PathOf("a_Ex.jpg"), folder_.PathOf("b_Ex.jpg")}));
    EXPECT_EQ(Lines(run.Err), (TLines{"vorlanth: stopped; " + std::to_string(6 - calls.size()) + " files not cleaned",
                                      ClosingText(calls.size())}));
  }
}

// A job that holds each file until a second file is being cleaned at the
// same time, or until patience runs out, and notes whether that happened.
class TOverlapProbe {
 public:
  explicit TOverlapProbe(std::chrono::milliseconds patience) : FPatience(patience) {}

  TFileJob Job() {
    return [this](const std::string& fileName, bool overwrite) -> TFileResult {
      std::unique_lock lock(FMutex);
      if (++FRunning > 1) FOverlapped = true;
      FChanged.notify_all();
      FChanged.wait_for(lock, FPatience, [this] { return FOverlapped; });
      --FRunning;
      return {TFileOutcome::foCleaned, OutputFileName(fileName, overwrite)};
    };
  }
  bool Overlapped() {
    std::lock_guard lock(FMutex);
    return FOverlapped;
  }

 private:
  std::chrono::milliseconds FPatience;
  std::mutex FMutex;
  std::condition_variable FChanged;
  int FRunning = 0;
  bool FOverlapped = false;
};

TEST_F(CommandLine, FilesWithDifferentOutputsAreCleanedAtTheSameTime) {
  TOverlapProbe probe(10s);
  const TRun run = RunVorlanth({"--jobs", "2", folder_.PathOf("a.jpg"), folder_.PathOf("b.jpg")}, probe.Job());
  EXPECT_EQ(run.Status, kExitSuccess);
  EXPECT_TRUE(probe.Overlapped());
}

TEST_F(CommandLine, FilesWithOneOutputAreCleanedOneAfterTheOther) {
  const std::pair<std::vector<std::string>, TLines> cases[] = {
      {{folder_.PathOf("a.JPG"), folder_.PathOf("a.jpg")}, {folder_.PathOf("a_Ex.jpg"), folder_.PathOf("a_Ex.jpg")}},
      {{folder_.PathOf("a.jpg"), folder_.PathOf("a.jpg")}, {folder_.PathOf("a_Ex.jpg"), folder_.PathOf("a_Ex.jpg")}},
      {{folder_.PathOf("a_Ex.jpg"), folder_.PathOf("a.jpg")}, {folder_.PathOf("a_Ex.jpg"), folder_.PathOf("a_Ex.jpg")}},
  };
  for (const auto& [files, outputs] : cases) {
    TOverlapProbe probe(300ms);
    std::vector<std::string> arguments = {"--jobs", "2"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    const TRun run = RunVorlanth(arguments, probe.Job());
    EXPECT_FALSE(probe.Overlapped()) << files[0] << " " << files[1];
    EXPECT_EQ(Lines(run.Out), outputs);
  }
}

}  // namespace
}  // namespace vorlanth
