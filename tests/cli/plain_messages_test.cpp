#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/cli/console.h"
#include "app/job/process_file.h"
#include "platform/scope_guard.h"
#include "tests/support/child_process.h"
#include "tests/support/command_line_run.h"
#include "tests/support/front_end_files.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;
using test::Bytes;
using TLines = std::vector<std::string>;

constexpr uid_t kNobody = 65534;

// Each failure is one line that names the photo as given and says what is
// wrong in words a user knows.
TEST(PlainMessages, AFailureNamesThePhotoAndSaysWhatIsWrong) {
  test::TTempFolder folder;
  const fs::path before = fs::current_path();
  fs::current_path(folder.Path());
  TScopeGuard back([&] { fs::current_path(before); });
  const Bytes photo = test::ReadFile(test::SamplePath("exif_only.jpg"));
  const std::pair<Bytes, std::string> cases[] = {
      {{}, "empty file"},
      {test::BytesOf("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR"sv),
       "its IHDR chunk runs past the end of the file: it may be cut short"},
      {test::BytesOf("GIF89a"), "not a JPEG file (it looks like a GIF image)"},
      {test::BytesOf("%PDF-1.4\n"), "not a JPEG file (it looks like a PDF document)"},
      {Bytes(photo.begin(), photo.begin() + 100), "the file ends inside its header"},
  };
  for (const auto& [content, message] : cases) {
    test::WriteFile("photo.jpg", content);
    const test::TCommandLineRun run = test::RunVorlanth({"photo.jpg"}, ProcessFile);
    EXPECT_EQ(test::Lines(run.Err), (TLines{"vorlanth: photo.jpg: " + message, "1 failed"}));
    EXPECT_EQ(run.Status, kExitFailure);
  }

  test::WriteFile("photo.jpg", photo);
  fs::create_directory("photo_Ex.jpg");
  const test::TCommandLineRun taken = test::RunVorlanth({"photo.jpg"}, ProcessFile);
  EXPECT_EQ(test::Lines(taken.Err),
            (TLines{"vorlanth: photo.jpg: Cannot create file \"photo_Ex.jpg\". It is a folder", "1 failed"}));
}

// The file that cannot be made is the output's, hidden in the folder until
// it is whole: the folder is what the user must mend, with or without
// --overwrite.
TEST(PlainMessages, AFolderThatCannotBeWrittenIsNamedWithTheReason) {
  test::TTempFolder folder;
  const std::string locked = folder.PathOf("photos");
  fs::create_directory(locked);
  const std::string photo = locked + "/x.jpg";
  test::WriteJpegFile(photo);
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(photo.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  TScopeGuard unlock([&] { ::chmod(locked.c_str(), 0755); });
  // Over itself the system's verdict is asked before anything is begun.
  for (const bool overwrite : {false, true}) {
    const std::string expected = "vorlanth: " + photo +
                                 (overwrite ? ": read-only file, not replaced"
                                            : ": Cannot write in the folder \"" + locked + "\". Permission denied") +
                                 "\n1 failed\n";
    const int result = test::RunInChild([&] {
      // Root may write anywhere: the child becomes an ordinary user first.
      if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) return test::kChildCannotRun;
      const test::TCommandLineRun run =
          overwrite ? test::RunVorlanth({"--overwrite", photo}, ProcessFile) : test::RunVorlanth({photo}, ProcessFile);
      if (run.Err == expected && run.Status == kExitFailure) return 0;
      std::fprintf(stderr, "status %d, standard error:\n%s", run.Status, run.Err.c_str());
      return 1;
    });
    if (result == test::kChildCannotRun) GTEST_SKIP() << "cannot become another user";
    EXPECT_EQ(result, 0) << (overwrite ? "with --overwrite" : "beside");
  }
  EXPECT_EQ(folder.Names("photos"), TLines{"x.jpg"});
}

// Bytes of 0x80 and above, once the names given are taken out: text in any
// language but English.
std::string NonAsciiOutside(std::string text, const std::string& name) {
  for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name)) text.erase(at, name.size());
  std::string found;
  std::copy_if(text.begin(), text.end(), std::back_inserter(found),
               [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return found;
}

// The command line speaks English whatever the locale says; only the names
// of the files are passed through as they are.
TEST(PlainMessages, NothingTheCommandLineWritesIsJapanese) {
  test::TTempFolder folder;
  const std::string name = "写真";
  const std::string photo = folder.PathOf(name + ".jpg");
  test::WriteJpegFile(photo);
  const std::string broken = folder.PathOf(name + " notes.jpg");
  test::WriteNotesFile(broken);
  const std::string missing = folder.PathOf(name + " missing.jpg");
  const std::vector<std::vector<std::string>> runs = {
      {photo, broken, missing, folder.Path().string()},
      {"--show", photo, broken, missing},
      {"--bogus"},
      {"--help"},
  };
  for (const char* locale : {"LANG=C.UTF-8", "LANG=ja_JP.UTF-8"}) {
    for (const auto& arguments : runs) {
      std::vector<std::string> command = {"/usr/bin/env", "-u", "LC_ALL", locale, test::CommandLineProgram()};
      command.insert(command.end(), arguments.begin(), arguments.end());
      const test::TProgramEnd end = test::TRunningProgram(command).Wait();
      EXPECT_FALSE(end.Out.empty() && end.Err.empty()) << locale << " " << arguments[0];
      EXPECT_EQ(NonAsciiOutside(end.Out, name), "") << locale << "\n" << end.Out;
      EXPECT_EQ(NonAsciiOutside(end.Err, name), "") << locale << "\n" << end.Err;
    }
  }
  // Progress is shown only on a terminal.
  const test::TCommandLineRun watched = test::RunVorlanth({photo, broken}, ProcessFile, true);
  EXPECT_NE(watched.Err.find("cleaning 2 of 2"), std::string::npos) << watched.Err;
  EXPECT_EQ(NonAsciiOutside(watched.Err, name), "") << watched.Err;
}

}  // namespace
}  // namespace vorlanth
