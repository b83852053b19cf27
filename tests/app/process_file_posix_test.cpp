/*
 * Each test copies a sample picture into a fresh temporary folder and runs ProcessFile on it, with
 * or without overwrite. It then inspects the output and the folder through stat, chmod, link and
 * mkfifo.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/job/process_file.h"
#include "tests/support/bytes.h"
#include "tests/support/cleaned_files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/umask.h"

namespace vorlanth {
namespace {

using test::Bytes;
using test::HasExifSegment;

// What the cleaning job does with what only POSIX systems have: pipes,
// permission bits, inodes and hard links.
class ProcessFilePosixTest : public ::testing::Test {
 protected:
  // Copies the named sample into the test's folder under the given name and returns the copy's
  // path.
  std::string Copy(const std::string& sample, const std::string& name) {
    return test::CopySample(sample, folder_.PathOf(name));
  }
  test::TTempFolder folder_;
};

TEST_F(ProcessFilePosixTest, PassesOverWhatIsNotAnExistingFile) {
  // A folder and a named pipe both carry a .jpg name, so only their kind can turn them away.
  // Opening the pipe for reading would wait for a writer that never comes.
  std::filesystem::create_directory(folder_.Path() / "photos.jpg");
  ::mkfifo(folder_.PathOf("pipe.jpg").c_str(), 0600);
  for (const char* name : {"missing.jpg", "photos.jpg", "pipe.jpg"}) {
    const TFileResult result = ProcessFile(folder_.PathOf(name), false);
    EXPECT_FALSE(result.Processed()) << name;
    EXPECT_EQ(result.OutputFileName, "") << name;
  }
  // No output, not even a _Ex file, is created for any of the three.
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"photos.jpg", "pipe.jpg"}));
}

TEST_F(ProcessFilePosixTest, AFileWithoutExifThatIsItsOwnOutputIsLeftAlone) {
  const std::string source = Copy("no_metadata.jpg", "plain.jpg");
  // stat is taken before and after to show the file was not rewritten: the inode and the
  // nanoseconds of its modification time stay the same.
  struct stat before {};
  ASSERT_EQ(::stat(source.c_str(), &before), 0);
  const TFileResult result = ProcessFile(source, true);
  EXPECT_EQ(result.Outcome, TFileOutcome::foUnchanged);
  EXPECT_EQ(result.OutputFileName, source);
  struct stat after {};
  ASSERT_EQ(::stat(source.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"plain.jpg"});
}

// A private photo's copy stays private: every output, new or replacing a
// file (the photo itself with overwrite), has the source's permission bits
// less the umask.
TEST_F(ProcessFilePosixTest, OutputsKeepTheSourcesPermissions) {
  // Source and Output are permission bits, and Umask is the mask in force while the job runs.
  struct TCase {
    const char* Sample;
    mode_t Source;
    mode_t Umask;
    bool Overwrite;
    mode_t Output;
  };
  // The output gets the source's bits with the umask's bits cleared. For example, 0644 with umask
  // 077 gives 0600, 0664 with 002 keeps 0664, and 0604 with umask 0 keeps 0604 even when
  // overwriting.
  const TCase cases[] = {
      {"exif_only.jpg", 0600, 022, false, 0600}, {"exif_only.jpg", 0644, 077, false, 0600},
      {"exif_only.jpg", 0664, 002, false, 0664}, {"no_metadata.jpg", 0600, 022, false, 0600},
      {"exif_only.jpg", 0640, 077, true, 0600},  {"exif_only.jpg", 0604, 0, true, 0604},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Sample) + " " + std::to_string(c.Source) + (c.Overwrite ? " overwritten" : ""));
    const std::string source = Copy(c.Sample, "photo.jpg");
    ASSERT_EQ(::chmod(source.c_str(), c.Source), 0);
    test::TUmask mask(c.Umask);
    const TFileResult result = ProcessFile(source, c.Overwrite);
    struct stat info {};
    ASSERT_EQ(::stat(result.OutputFileName.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.Output);
    // Overwrite cases leave no photo_Ex.jpg, so the removal does nothing there. The next case
    // copies photo.jpg afresh.
    std::filesystem::remove(folder_.PathOf("photo_Ex.jpg"));
  }
}

TEST_F(ProcessFilePosixTest, OverwritingAFileWithOtherNamesSaysTheyKeepTheOldBytes) {
  const std::string source = Copy("exif_only.jpg", "a.jpg");
  const Bytes original = test::ReadFile(source);
  // The hard link gives the source's inode a second name, b.jpg.
  ASSERT_EQ(::link(source.c_str(), folder_.PathOf("b.jpg").c_str()), 0);
  const TFileResult result = ProcessFile(source, true);
  // b.jpg still reads the original bytes after a.jpg is overwritten, so the overwrite does not
  // write into the shared inode. The note counts the other names that keep the metadata.
  EXPECT_EQ(result.Notes, std::vector<std::string>{source + ": 1 other name of this file (a hard link) still shows "
                                                            "the old bytes, with all their metadata"});
  EXPECT_FALSE(HasExifSegment(source));
  EXPECT_EQ(test::ReadFile(folder_.PathOf("b.jpg")), original);
}

}  // namespace
}  // namespace vorlanth
