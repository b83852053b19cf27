/*
 * Runs the command line over whole batches in a temporary folder and checks that no file of a
 * batch overwrites, reads or hides another. Each table case builds files and links, runs the tool
 * with its arguments under one and two jobs, and compares the exit status, the output names on
 * standard output, the messages on standard error and, where given, the files' contents. Two
 * further tests use a job of their own to show that each output name is printed as soon as the job
 * reports it, and real files to show that a path too long to open is reported as a failure.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <functional>
#include <future>

#include "app/cli/console.h"
#include "app/job/process_file.h"
#include "platform/scope_guard.h"
#include "tests/support/command_line_run.h"
#include "tests/support/deep_folder.h"
#include "tests/support/samples.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using TLines = std::vector<std::string>;

// The bytes the job writes for a sample photo.
Bytes CleanedSample(const std::string& sample) {
  // The sample is copied into a folder of its own first, so the job never writes beside the shared
  // sample; the result is the bytes of whatever output file the job names.
  test::TTempFolder folder;
  const std::string copy = folder.PathOf("photo.jpg");
  test::WriteFile(copy, test::ReadFile(test::SamplePath(sample)));
  return test::ReadFile(ProcessFile(copy, false).OutputFileName);
}

// Names are taken as given, relative to the current folder, which the table test sets to each
// case's own folder.
void Put(const std::string& name, const std::string& sample) {
  test::WriteFile(name, test::ReadFile(test::SamplePath(sample)));
}

// A batch run in a folder of its own, its names relative to it.
struct TSafetyCase {
  const char* What;
  std::function<void()> Setup;
  std::vector<std::string> Arguments;
  // Status is the exit code; Out and Err hold the lines expected on standard output and standard
  // error, in order.
  int Status;
  TLines Out;
  TLines Err;
  // What the folder holds afterwards, checked beyond the names.
  std::function<void()> Check = [] {};
};

TEST(BatchSafety, NoFileOfABatchIsLostToAnotherOrSkippedWithoutAWord) {
  const TSafetyCase cases[] = {
      // The name says it is y.jpg's output of an earlier run: it is replaced,
      // with a word, rather than cleaned as a photo of its own.
      {"a photo named as another's output",
       [] {
         fs::create_directory("photos");
         Put("photos/y.jpg", "exif_only.jpg");
         Put("photos/y_Ex.jpg", "gps_thumbnail_xmp.jpg");
       },
       {"-r", "photos"},
       kExitSuccess,
       {"photos/y_Ex.jpg"},
       {"vorlanth: photos/y_Ex.jpg: the output of an earlier run for photos/y.jpg, replaced by its new output",
        "1 cleaned"},
       [] {
         // y_Ex.jpg now holds y.jpg cleaned, and y.jpg itself is left as it was.
         EXPECT_EQ(test::ReadFile("photos/y_Ex.jpg"), CleanedSample("exif_only.jpg"));
         EXPECT_EQ(test::ReadFile("photos/y.jpg"), test::ReadFile(test::SamplePath("exif_only.jpg")));
       }},
      // Through a link the same file is a source: it would change while read.
      {"a link to another's output",
       [] {
         Put("y.jpg", "exif_only.jpg");
         Put("y_Ex.jpg", "gps_thumbnail_xmp.jpg");
         // link.jpg names the file that is also y.jpg's output, so y.jpg fails while link.jpg is
         // cleaned to link_Ex.jpg.
         fs::create_symlink("y_Ex.jpg", "link.jpg");
       },
       {"y.jpg", "link.jpg"},
       kExitFailure,
       {"link_Ex.jpg"},
       {"vorlanth: y.jpg: not cleaned: its output y_Ex.jpg is also a photo of this batch", "1 cleaned, 1 failed"},
       [] { EXPECT_EQ(test::ReadFile("link_Ex.jpg"), CleanedSample("gps_thumbnail_xmp.jpg")); }},
      {"two photos with one output",
       [] {
         // Both names map to x_Ex.jpg; the one named first is cleaned and the second fails rather
         // than overwrite it.
         Put("x.JPG", "gps_thumbnail_xmp.jpg");
         Put("x.jpg", "exif_only.jpg");
       },
       {"x.JPG", "x.jpg"},
       kExitFailure,
       {"x_Ex.jpg"},
       {"vorlanth: x.jpg: not cleaned: x.JPG of this batch has the same output x_Ex.jpg", "1 cleaned, 1 failed"},
       [] { EXPECT_EQ(test::ReadFile("x_Ex.jpg"), CleanedSample("gps_thumbnail_xmp.jpg")); }},
      {"one photo named thrice",
       [] {
         Put("a.jpg", "exif_only.jpg");
         // a.jpg, ./a.jpg and link.jpg are one file, cleaned over itself once with a message for
         // each repeat.
         fs::create_symlink("a.jpg", "link.jpg");
       },
       {"--overwrite", "a.jpg", "./a.jpg", "link.jpg"},
       kExitSuccess,
       {"a.jpg"},
       {"vorlanth: ./a.jpg: the same file as a.jpg, taken once",
        "vorlanth: link.jpg: the same file as a.jpg, taken once", "1 cleaned"},
       [] { EXPECT_EQ(test::ReadFile("a.jpg"), CleanedSample("exif_only.jpg")); }},
      {"a read-only photo over itself",
       [] {
         Put("ro.jpg", "exif_only.jpg");
         // With write permission taken away, --overwrite fails and the photo keeps its bytes.
         ASSERT_EQ(::chmod("ro.jpg", 0444), 0);
       },
       {"--overwrite", "ro.jpg"},
       kExitFailure,
       {},
       {"vorlanth: ro.jpg: read-only file, not replaced", "1 failed"},
       [] { EXPECT_EQ(test::ReadFile("ro.jpg"), test::ReadFile(test::SamplePath("exif_only.jpg"))); }},
      {"a link at an output's name to another photo of the batch",
       [] {
         Put("a.jpg", "exif_only.jpg");
         Put("b.jpg", "gps_thumbnail_xmp.jpg");
         // a_Ex.jpg is a link to b.jpg, so cleaning a.jpg would overwrite another photo of the
         // batch; b.jpg is still cleaned and keeps its own bytes.
         fs::create_symlink("b.jpg", "a_Ex.jpg");
       },
       {"a.jpg", "b.jpg"},
       kExitFailure,
       {"b_Ex.jpg"},
       {"vorlanth: a.jpg: not cleaned: its output a_Ex.jpg is also a photo of this batch", "1 cleaned, 1 failed"},
       [] { EXPECT_EQ(test::ReadFile("b.jpg"), test::ReadFile(test::SamplePath("gps_thumbnail_xmp.jpg"))); }},
      {"a link at an output's name to a file of notes",
       [] {
         Put("a.jpg", "exif_only.jpg");
         test::WriteFile("notes.txt", test::BytesOf("my notes"));
         // An output name that is a symbolic link is never written through, so the notes it points
         // to stay as they were.
         fs::create_symlink("notes.txt", "a_Ex.jpg");
       },
       {"a.jpg"},
       kExitFailure,
       {},
       {"vorlanth: a.jpg: Cannot create file \"a_Ex.jpg\". It is a symbolic link, which is never written through",
        "1 failed"},
       [] { EXPECT_EQ(test::ReadFile("notes.txt"), test::BytesOf("my notes")); }},
      {"a link at an output's name to its read-only photo",
       [] {
         Put("ro.jpg", "exif_only.jpg");
         ASSERT_EQ(::chmod("ro.jpg", 0444), 0);
         fs::create_symlink("ro.jpg", "ro_Ex.jpg");
       },
       {"ro.jpg"},
       kExitFailure,
       {},
       {"vorlanth: ro.jpg: not cleaned: its output ro_Ex.jpg is also a photo of this batch", "1 failed"},
       [] { EXPECT_EQ(test::ReadFile("ro.jpg"), test::ReadFile(test::SamplePath("exif_only.jpg"))); }},
      {"a pipe",
       [] {
         // A named pipe among the arguments is passed over with a message and does not fail the
         // batch; in the next case the failure comes from the missing file alone.
         ASSERT_EQ(::mkfifo("pipe.jpg", 0600), 0);
         Put("a.jpg", "exif_only.jpg");
       },
       {"pipe.jpg", "a.jpg"},
       kExitSuccess,
       {"a_Ex.jpg"},
       {"vorlanth: pipe.jpg: a named pipe, passed over", "1 cleaned"}},
      {"a pipe shown",
       [] { ASSERT_EQ(::mkfifo("pipe.jpg", 0600), 0); },
       {"--show", "pipe.jpg", "missing.jpg"},
       kExitFailure,
       {},
       {"vorlanth: pipe.jpg: a named pipe, passed over", "vorlanth: missing.jpg: no such file"}},
  };
  // The folder to come back to after each case, since every case works inside its own temporary
  // folder.
  const fs::path before = fs::current_path();
  // Each case runs under one job and under two, so its outcome cannot depend on how files are
  // shared among jobs.
  for (const char* jobs : {"-j1", "-j2"}) {
    for (const TSafetyCase& c : cases) {
      SCOPED_TRACE(c.What);
      test::TTempFolder folder;
      fs::current_path(folder.Path());
      // Declared after the folder, the guard runs first on leaving the iteration, so the working
      // folder is restored before the temporary one is removed.
      TScopeGuard back([&] { fs::current_path(before); });
      c.Setup();
      std::vector<std::string> arguments = {jobs};
      arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
      const test::TCommandLineRun run = test::RunVorlanth(arguments, ProcessFile);
      EXPECT_EQ(run.Status, c.Status) << jobs;
      EXPECT_EQ(test::Lines(run.Out), c.Out) << jobs;
      EXPECT_EQ(test::Lines(run.Err), c.Err) << jobs;
      c.Check();
    }
  }
}

// Each written file is told the moment it has its name, in the order the
// files are done: a run stopped even by force behind a large first file
// has told every file it replaced. Here the second file is done first.
TEST(BatchSafety, EachWrittenFileIsToldTheMomentItHasItsName) {
  test::TTempFolder folder;
  const std::string first = folder.PathOf("large.jpg");
  const std::string second = folder.PathOf("small.jpg");
  Put(first, "exif_only.jpg");
  Put(second, "exif_only.jpg");
  // Set once small.jpg's output is named; large.jpg waits for it, so the second file is done
  // first.
  std::promise<void> secondNamed;
  const std::shared_future<void> secondDone = secondNamed.get_future().share();
  const TFileJobWithOptions job = [&](const std::string& fileName, bool, const TJobOptions& options) {
    // Drops the four characters of ".jpg" to form the output name.
    const std::string output = fileName.substr(0, fileName.size() - 4) + "_Ex.jpg";
    if (fileName == first) {
      // The wait is bounded at 20 seconds, so a run that does the files one after another fails
      // here instead of hanging.
      EXPECT_EQ(secondDone.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    }
    // The name is reported before the promise is set, so small_Ex.jpg is told while large.jpg is
    // still held.
    options.OutputNamed(output);
    if (fileName == second) secondNamed.set_value();
    return TFileResult{TFileOutcome::foCleaned, output, {}, {}, {}};
  };
  const test::TCommandLineRun run = test::RunVorlanth({"-j2", first, second}, job);
  EXPECT_EQ(run.Status, kExitSuccess);
  // Printed in the order the names were reported, not the order of the arguments.
  EXPECT_EQ(test::Lines(run.Out), (TLines{folder.PathOf("small_Ex.jpg"), folder.PathOf("large_Ex.jpg")}));
}

// A file below a folder given to --recursive whose path is longer than the
// system opens is a failure with its reason, not a file passed over.
TEST(BatchSafety, APathTooLongToOpenIsAFailureEvenFoundInAFolder) {
  test::TTempFolder folder;
  // A chain of folders built to PATH_MAX under the temporary folder; the expected message shows
  // the photo's full path is too long to open.
  const test::TDeepFolder deep(folder.Path().string(), PATH_MAX);
  const std::string name = std::string(test::TDeepFolder::kLevelLength, 'p') + ".jpg";
  deep.WriteFile(name, test::ReadFile(test::SamplePath("exif_only.jpg")));
  const std::string photo = deep.Path() + "/" + name;
  const test::TCommandLineRun run = test::RunVorlanth({"-r", folder.Path().string()}, ProcessFile);
  EXPECT_EQ(run.Status, kExitFailure);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(test::Lines(run.Err),
            (TLines{"vorlanth: " + photo + ": path too long to open (" + std::to_string(photo.size()) + " bytes)",
                    "1 failed"}));
  // Nothing is written beside the photo: the deepest folder still holds only it.
  EXPECT_EQ(deep.Names(), TLines{name});
}

}  // namespace
}  // namespace vorlanth
