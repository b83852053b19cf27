/*
 * Drives the command-line front end through RunVorlanth, using either the real ProcessFile job or
 * a job made in the test. It checks three things: standard output (one path per cleaned file, in
 * argument order), standard error (notes, failures, progress and the closing count) and the exit
 * status. Home-made jobs record their calls in TCallLog from any worker thread, hold files back to
 * force an order, or use TOverlapProbe to show two files running at once. The cancel request is
 * process-wide, so the tests that set it clear it afterwards.
 */
#include "app/cli/run_command_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

#include "app/cli/cli_texts.h"
#include "app/job/output_name.h"
#include "app/job/process_file.h"
#include "platform/cancellation.h"
#include "platform/scope_guard.h"
#include "platform/utf8_path.h"
#include "tests/support/command_line_run.h"
#include "tests/support/front_end_files.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

using namespace std::chrono_literals;
using test::Lines;
using test::RunVorlanth;
using TLines = std::vector<std::string>;
using TRun = test::TCommandLineRun;

// Every call, from any thread.
class TCallLog {
 public:
  // Locked because several worker threads can call a job, and so this, at the same time.
  void Add(const std::string& call) {
    std::lock_guard lock(FMutex);
    FCalls.push_back(call);
  }
  // Returns a copy taken under the lock, so callers can read it while workers keep adding.
  TLines Calls() {
    std::lock_guard lock(FMutex);
    return FCalls;
  }

 private:
  std::mutex FMutex;
  TLines FCalls;
};

// For runs that must clean nothing: any call marks the test failed and returns an empty result.
TFileJob NeverRun() {
  return [](const std::string& fileName, bool) -> TFileResult {
    ADD_FAILURE() << "cleaned " << fileName;
    return {};
  };
}

// Each test gets a fresh temporary folder; Photo writes a real JPEG there for ProcessFile to
// clean.
class CommandLine : public testing::Test {
 protected:
  std::string Photo(const std::string& name) {
    const std::string path = folder_.PathOf(name);
    test::WriteJpegFile(path);
    return path;
  }
  // A file for a job of the test's own, which never reads it: the batch's
  // plan only looks whether it is there.
  std::string File(const std::string& name) {
    const std::string path = folder_.PathOf(name);
    test::WriteFile(path, {});
    return path;
  }
  test::TTempFolder folder_;
};

// Builds the expected closing line with the program's own SummaryText, so expectations follow its
// wording.
std::string Summary(std::size_t cleaned, std::size_t unchanged = 0, std::size_t failed = 0) {
  return SummaryText({.Cleaned = cleaned, .Unchanged = unchanged, .Failed = failed});
}

// a.JPG gets a new output with a lowercase extension. b_Ex.jpg is cleaned over itself, so its own
// path is written and a note explains why; both count as cleaned.
TEST_F(CommandLine, WritesThePathOfEachCleanedFileAndTheClosingCount) {
  const std::string a = Photo("a.JPG");
  const std::string b = Photo("b_Ex.jpg");
  const TRun run = RunVorlanth({a, b}, ProcessFile);
  EXPECT_EQ(run.Status, kExitSuccess);
  EXPECT_EQ(run.Out, folder_.PathOf("a_Ex.jpg") + "\n" + b + "\n");
  EXPECT_EQ(run.Err, "vorlanth: " + b + ": its name ends in _Ex, so it is cleaned in place\n2 cleaned\n");
  EXPECT_EQ(folder_.Names(), (TLines{"a.JPG", "a_Ex.jpg", "b_Ex.jpg"}));
}

// With --overwrite the source's own path is written and no new file appears.
TEST_F(CommandLine, OverwriteWritesEachFileOverItself) {
  const std::string a = Photo("a.JPG");
  const TRun run = RunVorlanth({"--overwrite", a}, ProcessFile);
  EXPECT_EQ(run.Status, kExitSuccess);
  EXPECT_EQ(run.Out, a + "\n");
  EXPECT_EQ(folder_.Names(), TLines{"a.JPG"});
}

// notes.txt fails but c.jpg after it is still cleaned; a single failure makes the status
// kExitFailure.
TEST_F(CommandLine, AFailingFileIsReportedAndTheBatchGoesOn) {
  const std::string a = Photo("a.jpg");
  const std::string text = folder_.PathOf("notes.txt");
  test::WriteNotesFile(text);
  const std::string c = Photo("c.jpg");
  const TRun run = RunVorlanth({a, text, c}, ProcessFile);
  EXPECT_EQ(run.Status, kExitFailure);
  EXPECT_EQ(Lines(run.Out), (TLines{folder_.PathOf("a_Ex.jpg"), folder_.PathOf("c_Ex.jpg")}));
  EXPECT_EQ(Lines(run.Err), (TLines{"vorlanth: " + text + ": " + test::kNotesIsNotAJpeg, "2 cleaned, 1 failed"}));
}

TEST_F(CommandLine, FoldersArePassedOverWithANoteUnlessRecursive) {
  Photo("a.jpg");
  std::filesystem::create_directory(folder_.PathOf("sub"));
  Photo("sub/b.JPEG");
  Photo("sub/c.png");

  // NeverRun proves that a folder named without -r starts no job, and the closing count for zero
  // files reads "nothing cleaned".
  const TRun passed = RunVorlanth({folder_.Path().string()}, NeverRun());
  EXPECT_EQ(passed.Status, kExitSuccess);
  EXPECT_EQ(passed.Out, "");
  EXPECT_EQ(Lines(passed.Err), (TLines{"vorlanth: " + folder_.Path().string() +
                                           ": a folder, passed over (--recursive cleans the picture files in it)",
                                       "nothing cleaned"}));

  // Output extensions are lowercased, so sub/b.JPEG gives b_Ex.jpeg.
  const TRun recursive = RunVorlanth({"-r", folder_.Path().string()}, ProcessFile);
  EXPECT_EQ(recursive.Status, kExitSuccess);
  // c.png holds a JPEG picture: its signature, not its name, says so.
  EXPECT_EQ(Lines(recursive.Out),
            (TLines{folder_.PathOf("a_Ex.jpg"), folder_.PathOf("sub/b_Ex.jpeg"), folder_.PathOf("sub/c_Ex.png")}));
  EXPECT_EQ(recursive.Err, "3 cleaned\n");
}

// A typing error in a name must not pass for success.
TEST_F(CommandLine, ANameNotFoundIsAFailure) {
  const std::string missing = folder_.PathOf("missing.jpg");
  // A name that does not exist counts as failed, yet the batch still cleans a.jpg.
  const TRun run = RunVorlanth({missing, Photo("a.jpg")}, ProcessFile);
  EXPECT_EQ(run.Status, kExitFailure);
  EXPECT_EQ(run.Out, folder_.PathOf("a_Ex.jpg") + "\n");
  EXPECT_EQ(Lines(run.Err), (TLines{"vorlanth: " + missing + ": no such file", "1 cleaned, 1 failed"}));
}

// Whatever the number of jobs: every file cleaned or copied gives 0; a file
// that failed or is not there gives 1; bad usage gives 2.
TEST_F(CommandLine, ExitStatusSaysWhetherEveryNamedFileWasCleaned) {
  const std::string cleaned = Photo("a.jpg");
  const std::string copied = folder_.PathOf("plain.jpg");
  test::WriteFile(copied, test::ReadFile(test::SamplePath("no_metadata.jpg")));
  const std::string broken = folder_.PathOf("notes.jpg");
  test::WriteNotesFile(broken);
  const std::string missing = folder_.PathOf("missing.jpg");
  // plain.jpg has no metadata, so it is copied unchanged, which still counts as success.
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{cleaned, copied}, kExitSuccess},  {{cleaned, missing, copied}, kExitFailure},
      {{cleaned, broken}, kExitFailure},  {{"--jobs", "0", cleaned}, kExitUsage},
      {{"--bogus", cleaned}, kExitUsage},
  };
  for (const char* jobs : {"-j1", "-j2"}) {
    for (const auto& [files, status] : cases) {
      std::vector<std::string> arguments = {jobs};
      arguments.insert(arguments.end(), files.begin(), files.end());
      const TRun run = RunVorlanth(arguments, ProcessFile);
      // files[1] differs in each of the five cases, so the message tells them apart.
      EXPECT_EQ(run.Status, status) << jobs << " " << files[1] << "\n" << run.Err;
    }
  }
}

TEST_F(CommandLine, TheSummaryCountsCleanedUnchangedAndFailedFiles) {
  const std::string copied = folder_.PathOf("plain.jpg");
  test::WriteFile(copied, test::ReadFile(test::SamplePath("no_metadata.jpg")));
  const std::string broken = folder_.PathOf("notes.jpg");
  test::WriteNotesFile(broken);
  // Worked count: a and b are cleaned, plain is unchanged, and notes and missing fail, giving 2, 1
  // and 2. The unchanged file still writes its output path, so three paths appear.
  const TRun run =
      RunVorlanth({Photo("a.jpg"), copied, broken, folder_.PathOf("missing.jpg"), Photo("b.jpg")}, ProcessFile);
  EXPECT_EQ(Lines(run.Err).back(), "2 cleaned, 1 unchanged, 2 failed");
  EXPECT_EQ(Lines(run.Out),
            (TLines{folder_.PathOf("a_Ex.jpg"), folder_.PathOf("plain_Ex.jpg"), folder_.PathOf("b_Ex.jpg")}));
}

TEST_F(CommandLine, BadUsageSaysWhyAndCleansNothing) {
  // A usage error stops the run before any file is touched, so NeverRun is never called.
  const TRun run = RunVorlanth({"--jobs", "0", Photo("a.jpg")}, NeverRun());
  EXPECT_EQ(run.Status, kExitUsage);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err,
            "vorlanth: --jobs wants a whole number from 1 to 1024, not \"0\"\n"
            "Try 'vorlanth --help' for more information.\n");
  // Giving no argument at all is also a usage error.
  EXPECT_EQ(RunVorlanth({}, NeverRun()).Status, kExitUsage);
}

TEST_F(CommandLine, HelpAndVersionGoToStandardOutput) {
  // --help prints its text and ignores the file named after it.
  const TRun help = RunVorlanth({"--help", Photo("a.jpg")}, NeverRun());
  EXPECT_EQ(help.Status, kExitSuccess);
  EXPECT_TRUE(
      help.Out.starts_with("Usage: vorlanth [--overwrite|-o DIR] [-r|--recursive] [-j N|--jobs N] FILE|FOLDER...\n"))
      << help.Out;
  EXPECT_EQ(help.Err, "");

  const TRun version = RunVorlanth({"--version"}, NeverRun());
  EXPECT_EQ(version.Status, kExitSuccess);
  // Drops the 9 characters of "vorlanth " and the final newline. For "vorlanth 1.2\n", 13 bytes
  // long, substr(9, 3) gives "1.2", which must be made only of digits and dots and not start with
  // a dot.
  const std::string number = version.Out.substr(9, version.Out.size() - 10);
  EXPECT_TRUE(version.Out.starts_with("vorlanth ") && version.Out.ends_with('\n') && !number.empty() &&
              number[0] != '.' && number.find_first_not_of("0123456789.") == std::string::npos)
      << version.Out;
}

TEST_F(CommandLine, ProgressIsShownOnlyOnATerminal) {
  const std::vector<std::string> files = {Photo("a.jpg"), Photo("b.jpg")};

  // With the last argument false no progress appears; with it true each file gets a "cleaning k of
  // n" text.
  const TRun piped = RunVorlanth(files, ProcessFile, false);
  EXPECT_EQ(piped.Err, "2 cleaned\n");

  const TRun watched = RunVorlanth(files, ProcessFile, true);
  const std::size_t first = watched.Err.find("cleaning 1 of 2");
  const std::size_t second = watched.Err.find("cleaning 2 of 2");
  EXPECT_NE(first, std::string::npos) << watched.Err;
  EXPECT_NE(second, std::string::npos) << watched.Err;
  EXPECT_LT(first, second);
  // Each progress text is cleared away before the next line is written.
  EXPECT_TRUE(watched.Err.ends_with("\r\x1b[K2 cleaned\n")) << watched.Err;
  EXPECT_EQ(watched.Out, piped.Out);
}

TEST_F(CommandLine, PathsComeInArgumentOrderWhateverOrderTheFilesFinishIn) {
  std::vector<std::string> files;
  for (int i = 0; i < 6; ++i) files.push_back(File("p" + std::to_string(i) + ".jpg"));
  TCallLog log;
  // Later files finish first.
  const TFileJob job = [&](const std::string& fileName, bool overwrite) -> TFileResult {
    // The digit just before ".jpg"; for p3.jpg that is index 1, so that file sleeps (6 - 3) * 20 =
    // 60 ms, p0 120 ms and p5 20 ms.
    const int number = fileName[fileName.size() - 5] - '0';
    std::this_thread::sleep_for((6 - number) * 20ms);
    log.Add(fileName);
    // Reports the file as cleaned under its real output name, although the job writes nothing.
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
  // Six files times three runs.
  EXPECT_EQ(calls.size(), 18u);
  // With one job the files are taken in order.
  calls.resize(6);
  EXPECT_EQ(calls, files);
}

// What is not cleaned is told in its place among the outcomes, which keep
// the order of the arguments. Where names are not told apart by case
// (Windows), a.JPG is a.jpg itself, taken once; elsewhere it is another
// file that claims the same output.
TEST_F(CommandLine, NamesNotCleanedAreToldInTheirPlace) {
  // gone.jpg is never created; a.JPG differs from a.jpg only in case.
  const std::vector<std::string> arguments = {File("a.jpg"), folder_.PathOf("gone.jpg"), File("b.jpg"), File("a.JPG"),
                                              File("c.jpg")};
  const TFileJob job = [](const std::string& fileName, bool overwrite) -> TFileResult {
    return {TFileOutcome::foCleaned, OutputFileName(fileName, overwrite)};
  };
  // Checks whether the two names reach one file; this picks the expected note and the failed
  // count, either 1 (only gone.jpg) or 2.
  const bool oneFile = std::filesystem::equivalent(Utf8Path(arguments[0]), Utf8Path(arguments[3]));
  const std::string aJPG =
      oneFile ? arguments[3] + ": the same file as " + arguments[0] + ", taken once\n"
              : arguments[3] + ": not cleaned: " + arguments[0] + " of this batch has the same output a_Ex.jpg\n";
  for (const char* jobs : {"-j1", "-j2"}) {
    std::vector<std::string> withJobs = {jobs};
    withJobs.insert(withJobs.end(), arguments.begin(), arguments.end());
    const TRun run = RunVorlanth(withJobs, job, true);
    // Each progress text is cleared ("\r\x1b[K") once its file is told.
    EXPECT_EQ(run.Err, "\r\x1b[Kcleaning 1 of 5\r\x1b[Kvorlanth: " + arguments[1] +
                           ": no such file\n"
                           "\r\x1b[Kcleaning 3 of 5\r\x1b[Kvorlanth: " +
                           aJPG + "\r\x1b[Kcleaning 5 of 5\r\x1b[K3 cleaned, " + (oneFile ? "1" : "2") + " failed\n")
        << jobs;
    EXPECT_EQ(Lines(run.Out),
              (TLines{folder_.PathOf("a_Ex.jpg"), folder_.PathOf("b_Ex.jpg"), folder_.PathOf("c_Ex.jpg")}))
        << jobs;
  }
}

TEST_F(CommandLine, NotesGoToStandardErrorOneALineAndASalvagedFileSucceeds) {
  const std::string a = File("a.jpg");
  const TFileJob job = [](const std::string& fileName, bool overwrite) -> TFileResult {
    // The note in the result is printed with the "vorlanth: " prefix, and a file cleaned with a
    // note still counts as success.
    return {TFileOutcome::foCleaned,
            OutputFileName(fileName, overwrite),
            {fileName + ": Exif block unreadable (thumbnail is not a JPEG); removed"}};
  };
  const TRun run = RunVorlanth({a}, job);
  EXPECT_EQ(run.Status, kExitSuccess);
  EXPECT_EQ(run.Out, folder_.PathOf("a_Ex.jpg") + "\n");
  EXPECT_EQ(Lines(run.Err),
            (TLines{"vorlanth: " + a + ": Exif block unreadable (thumbnail is not a JPEG); removed", "1 cleaned"}));
}

// What a folder tree holds, every file's bytes under its relative path.
std::map<std::string, test::Bytes> TreeBytes(const std::filesystem::path& root) {
  std::map<std::string, test::Bytes> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      // Keys are paths relative to the root, so two snapshots of the same tree compare equal.
      tree[std::filesystem::relative(entry.path(), root).string()] = test::ReadFile(entry.path().string());
    }
  }
  return tree;
}

// A second run over the same tree takes each earlier output for what it is:
// replaced by the new output of its source, not cleaned as a photo of its own
// nor a reason to refuse that source.
TEST_F(CommandLine, ARunAgainOverATreeGivesTheSameFilesAndSucceeds) {
  std::filesystem::create_directories(folder_.PathOf("trip/day 2"));
  for (const char* name : {"trip/a.jpg", "trip/B.JPG", "trip/day 2/c.jpeg"}) Photo(name);
  const std::string root = folder_.PathOf("trip");
  const TRun first = RunVorlanth({"-r", root}, ProcessFile);
  ASSERT_EQ(first.Status, kExitSuccess) << first.Err;
  const auto afterFirst = TreeBytes(root);
  // Three sources plus their three outputs.
  EXPECT_EQ(afterFirst.size(), 6u);
  for (int run = 2; run <= 3; ++run) {
    const TRun again = RunVorlanth({"-r", root}, ProcessFile);
    EXPECT_EQ(again.Status, kExitSuccess) << again.Err;
    // The tree's bytes are the same after each later run, so cleaning an unchanged source gives
    // the same output.
    EXPECT_EQ(TreeBytes(root), afterFirst) << "run " << run;
    EXPECT_EQ(again.Out, first.Out) << "run " << run;
    EXPECT_EQ(Lines(again.Err),
              (TLines{"vorlanth: " + folder_.PathOf("trip/B_Ex.jpg") + ": the output of an earlier run for " +
                          folder_.PathOf("trip/B.JPG") + ", replaced by its new output",
                      "vorlanth: " + folder_.PathOf("trip/a_Ex.jpg") + ": the output of an earlier run for " +
                          folder_.PathOf("trip/a.jpg") + ", replaced by its new output",
                      "vorlanth: " + folder_.PathOf("trip/day 2/c_Ex.jpeg") + ": the output of an earlier run for " +
                          folder_.PathOf("trip/day 2/c.jpeg") + ", replaced by its new output",
                      "3 cleaned"}))
        << "run " << run;
  }
}

TEST_F(CommandLine, ANameEndingInExAloneIsCleanedInPlaceWithANote) {
  // A name ending in _Ex is taken as already being an output and is cleaned over itself, leaving
  // no second file.
  const std::string photo = Photo("holiday_Ex.jpg");
  const TRun run = RunVorlanth({photo}, ProcessFile);
  EXPECT_EQ(run.Status, kExitSuccess);
  EXPECT_EQ(run.Out, photo + "\n");
  EXPECT_EQ(Lines(run.Err),
            (TLines{"vorlanth: " + photo + ": its name ends in _Ex, so it is cleaned in place", "1 cleaned"}));
  EXPECT_EQ(folder_.Names(), TLines{"holiday_Ex.jpg"});
}

// A batch with every kind of line on standard error: a note of the job, a
// name given twice, a folder passed over, a failure and the closing count.
TEST_F(CommandLine, QuietLeavesOnlyFailuresAndVerboseAddsEachFilesParts) {
  const std::string a = File("a.jpg");
  const std::string bad = File("bad.jpg");
  std::filesystem::create_directory(folder_.PathOf("sub"));
  const TFileJob job = [&](const std::string& fileName, bool overwrite) -> TFileResult {
    // A thrown error becomes a failure line built from its message.
    if (fileName == bad) throw std::runtime_error(bad + ": not a JPEG file");
    TFileResult result{TFileOutcome::foCleaned, OutputFileName(fileName, overwrite), {fileName + ": salvaged"}};
    // Removed is only shown under --verbose, as the "removed Exif, comment; kept nothing" line.
    result.Removed = {"Exif", "comment"};
    return result;
  };
  // a is named twice and sub is a folder without -r, so each produces a note.
  const TLines arguments{a, a, folder_.PathOf("sub"), bad};
  const std::string out = folder_.PathOf("a_Ex.jpg") + "\n";
  const std::string failure = "vorlanth: " + bad + ": not a JPEG file";
  const std::string twice = "vorlanth: " + a + ": named twice, taken once";
  const std::string folderNote =
      "vorlanth: " + folder_.PathOf("sub") + ": a folder, passed over (--recursive cleans the picture files in it)";
  const std::string note = "vorlanth: " + a + ": salvaged";
  struct Case {
    const char* option;
    bool onTerminal;  // quiet shows no progress even there
    TLines expectedErr;
  };
  const Case cases[] = {
      {"-q", true, {failure}},
      {"--verbose",
       false,
       {note, a + ": removed Exif, comment; kept nothing", twice, folderNote, failure, "1 cleaned, 1 failed"}},
  };
  for (const auto& [option, onTerminal, expectedErr] : cases) {
    TLines withOption = arguments;
    withOption.insert(withOption.begin(), option);
    const TRun run = RunVorlanth(withOption, job, onTerminal);
    EXPECT_EQ(run.Status, kExitFailure) << option;
    EXPECT_EQ(run.Out, out) << option;
    EXPECT_EQ(Lines(run.Err), expectedErr) << option;
  }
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
    // Clears the process-wide request even if an assertion leaves the loop early, so the next case
    // and test start without one.
    TScopeGuard clear([] { ClearCancelRequest(); });
    TCallLog log;
    const TFileJob job = [&, request = request, twoJobs = std::string(jobs) == "2"](const std::string& fileName,
                                                                                    bool overwrite) -> TFileResult {
      log.Add(fileName);
      if (fileName.ends_with("b.jpg")) {
        // With two jobs, a.jpg may be on its way on the other worker.
        for (int wait = 0; wait < 10000 && log.Calls().front() == fileName; ++wait) std::this_thread::sleep_for(1ms);
        RequestCancel(request);
      } else if (fileName.ends_with("a.jpg") && twoJobs) {
        // Held until the request comes, so that this worker cannot run
        // through the rest of the batch while b.jpg's waits to be scheduled.
        for (int wait = 0; wait < 10000 && CancelRequest() == TCancelRequest::crNone; ++wait) {
          std::this_thread::sleep_for(1ms);
        }
      }
      return {TFileOutcome::foCleaned, OutputFileName(fileName, overwrite)};
    };
    std::vector<std::string> arguments = {"-j", jobs};
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg"}) arguments.push_back(File(name));
    const TRun run = RunVorlanth(arguments, job);
    EXPECT_EQ(run.Status, status);
    const TLines written = Lines(run.Out);
    const TLines calls = log.Calls();
    // With two jobs the other worker may have begun one more file.
    EXPECT_LE(calls.size(), std::string(jobs) == "1" ? 2u : 3u);
    // Every file that was begun is finished and its path written.
    EXPECT_EQ(written.size(), calls.size());
    EXPECT_EQ(TLines(written.begin(), written.begin() + 2),
              (TLines{folder_.PathOf("a_Ex.jpg"), folder_.PathOf("b_Ex.jpg")}));
    // Worked: with one job there are 2 calls, giving "stopped; 4 files not cleaned" and then "2
    // cleaned".
    EXPECT_EQ(Lines(run.Err), (TLines{"vorlanth: stopped; " + std::to_string(6 - calls.size()) + " files not cleaned",
                                      Summary(calls.size())}));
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
      // Notifies before waiting so that an earlier call already waiting sees the overlap. The
      // predicate form returns at once if the overlap was already recorded.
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
  // The 10 s patience bounds the run if the two files were never cleaned together.
  TOverlapProbe probe(10s);
  const TRun run = RunVorlanth({"--jobs", "2", File("a.jpg"), File("b.jpg")}, probe.Job());
  EXPECT_EQ(run.Status, kExitSuccess);
  EXPECT_TRUE(probe.Overlapped());
}

}  // namespace
}  // namespace vorlanth
