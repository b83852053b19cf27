#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/exceptions.h"
#include "platform/output_file.h"
#include "tests/support/bytes.h"
#include "tests/support/child_process.h"
#include "tests/support/safe_save.h"
#include "tests/support/temp_folder.h"
#include "tests/support/umask.h"

namespace vorlanth {
namespace {

using test::Bytes;
using test::BytesOf;
using test::ReadFile;
using test::WriteFile;

constexpr uid_t kNobody = 65534;

using test::TStreamWriter;
using test::Writing;

// The way of hiding that the running test asks for.
TOutputHiding gHiding = TOutputHiding::ohWithoutNameWherePossible;

void SaveFileSafely(const std::string& fileName, const TStreamWriter& write) {
  test::SaveFileSafely(fileName, write, gHiding);
}

Bytes Pattern(std::size_t size) { return test::PatternBytes(size); }

mode_t ModeOf(const std::string& fileName) {
  struct stat info {};
  EXPECT_EQ(::stat(fileName.c_str(), &info), 0) << fileName;
  return info.st_mode & 07777;
}

// What an output file keeps of a POSIX file and how it meets the system's
// refusals. Each test runs with a nameless file and with a named temporary
// one.
class OutputFilePosixTest : public ::testing::TestWithParam<TOutputHiding> {
 protected:
  void SetUp() override { gHiding = GetParam(); }
  test::TTempFolder folder_;
  std::string photo_ = folder_.PathOf("photo.jpg");
};

TEST_P(OutputFilePosixTest, NewFileGetsTheContentAndTheDefaultMode) {
  test::TUmask mask(027);
  SaveFileSafely(photo_, Writing(BytesOf("cleaned")));
  EXPECT_EQ(ReadFile(photo_), BytesOf("cleaned"));
  EXPECT_EQ(ModeOf(photo_), 0640u);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"photo.jpg"});
}

// A file planted at the output's name with looser bits does not keep
// them: the file written has the bits it was given, less the umask.
TEST_P(OutputFilePosixTest, ReplacedFileGetsTheGivenBitsLessTheUmask) {
  test::TUmask mask(022);
  WriteFile(photo_, Pattern(5000));
  ASSERT_EQ(::chmod(photo_.c_str(), 0666), 0);
  test::SaveFileSafely(photo_, Writing(BytesOf("short")), gHiding, 0660);
  EXPECT_EQ(ReadFile(photo_), BytesOf("short"));
  EXPECT_EQ(ModeOf(photo_), 0640u);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"photo.jpg"});
}

// The name is never followed: a link there would send the file wherever
// it points (another photo, a file of the system), and a file of another
// user may not be taken from them.
TEST_P(OutputFilePosixTest, RefusesANameThatIsNoRegularFileOfItsOwn) {
  std::filesystem::create_directory(folder_.Path() / "real");
  const std::string target = folder_.PathOf("real/photo.jpg");
  WriteFile(target, BytesOf("original"));
  std::filesystem::create_symlink("real/photo.jpg", folder_.Path() / "link.jpg");
  std::filesystem::create_symlink(folder_.PathOf("link.jpg"), folder_.Path() / "chain.jpg");
  std::filesystem::create_symlink("missing.jpg", folder_.Path() / "dangling.jpg");
  std::filesystem::create_directory(folder_.Path() / "folder.jpg");
  ASSERT_EQ(::mkfifo(folder_.PathOf("pipe.jpg").c_str(), 0600), 0);
  WriteFile(folder_.PathOf("theirs.jpg"), BytesOf("theirs"));
  ASSERT_EQ(::chmod(folder_.PathOf("theirs.jpg").c_str(), 0666), 0);
  const bool canGiveAway = ::chown(folder_.PathOf("theirs.jpg").c_str(), kNobody, kNobody) == 0;
  struct TCase {
    const char* Name;
    const char* Reason;
  };
  const TCase cases[] = {
      {"link.jpg", "It is a symbolic link"},     {"chain.jpg", "It is a symbolic link"},
      {"dangling.jpg", "It is a symbolic link"}, {"folder.jpg", "It is a folder"},
      {"pipe.jpg", "It is not a regular file"},  {"theirs.jpg", "It belongs to another user"},
  };
  for (const TCase& c : cases) {
    if (std::string(c.Name) == "theirs.jpg" && !canGiveAway) continue;
    const std::string fileName = folder_.PathOf(c.Name);
    try {
      SaveFileSafely(fileName, Writing(BytesOf("cleaned")));
      ADD_FAILURE() << "saved over " << c.Name;
    } catch (const EFCreateError& e) {
      EXPECT_NE(e.Message().find("\"" + fileName + "\""), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find(c.Reason), std::string::npos) << e.Message();
    }
  }
  EXPECT_EQ(ReadFile(target), BytesOf("original"));
  EXPECT_EQ(ReadFile(folder_.PathOf("theirs.jpg")), BytesOf("theirs"));
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"chain.jpg", "dangling.jpg", "folder.jpg", "link.jpg",
                                                       "pipe.jpg", "real", "theirs.jpg"}));
  EXPECT_TRUE(std::filesystem::is_symlink(folder_.Path() / "dangling.jpg"));
  EXPECT_TRUE(std::filesystem::is_fifo(folder_.Path() / "pipe.jpg"));
  if (!canGiveAway) GTEST_SKIP() << "cannot give a file to another user: a file of another owner is not tried";
}

// What happens to the name while the file is written decides: a file saved
// meanwhile (in place or by a rename), a link put there, a file that took a
// new name first are never replaced, and the name keeps what they put.
TEST_P(OutputFilePosixTest, ANameChangedWhileTheFileWasWrittenIsLeftAsItIs) {
  using TChange = std::function<void(const std::string& name)>;
  struct TCase {
    const char* What;
    bool Existing;
    TChange Change;
  };
  const TCase cases[] = {
      {"saved in place", true, [](const std::string& name) { WriteFile(name, BytesOf("saved meanwhile")); }},
      {"saved by a rename", true,
       [](const std::string& name) {
         WriteFile(name + ".new", BytesOf("saved meanwhile"));
         std::filesystem::rename(name + ".new", name);
       }},
      {"made a link", true,
       [this](const std::string& name) {
         std::filesystem::remove(name);
         WriteFile(folder_.PathOf("elsewhere"), BytesOf("saved meanwhile"));
         std::filesystem::create_symlink("elsewhere", name);
       }},
      {"taken first", false, [](const std::string& name) { WriteFile(name, BytesOf("saved meanwhile")); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    if (c.Existing) WriteFile(photo_, BytesOf("original"));
    {
      TOutputFile output(photo_, 0644, gHiding);
      output.Stream().WriteBuffer(BytesOf("cleaned"));
      c.Change(photo_);
      try {
        output.Commit();
        ADD_FAILURE() << "the file took the name";
      } catch (const EWriteError& e) {
        EXPECT_EQ(e.Message(), photo_ + ": changed while it was cleaned; left as it is");
      }
    }
    EXPECT_EQ(ReadFile(photo_), BytesOf("saved meanwhile"));
    std::filesystem::remove(photo_);
    std::filesystem::remove(folder_.PathOf("elsewhere"));
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{});
  }
}

// The folder is held from the start: one moved away and replaced by a link
// to another folder meanwhile gets nothing, nor does the other folder.
TEST_P(OutputFilePosixTest, AFolderSwappedForALinkMeanwhileGetsNothing) {
  const std::string photos = folder_.PathOf("photos");
  std::filesystem::create_directory(photos);
  std::filesystem::create_directory(folder_.Path() / "other");
  const std::string photo = photos + "/photo_Ex.jpg";
  {
    TOutputFile output(photo, 0644, gHiding);
    output.Stream().WriteBuffer(BytesOf("cleaned"));
    std::filesystem::rename(photos, folder_.PathOf("moved"));
    std::filesystem::create_symlink("other", photos);
    try {
      output.Commit();
      ADD_FAILURE() << "the file took its name";
    } catch (const EWriteError& e) {
      EXPECT_EQ(e.Message(), photo + ": changed while it was cleaned; left as it is");
    }
  }
  EXPECT_EQ(folder_.Names("moved"), std::vector<std::string>{});
  EXPECT_EQ(folder_.Names("other"), std::vector<std::string>{});
}

// The name is told before the folder's record of it is made durable, so a
// run killed then has told it; the file is there, complete, when it is told.
TEST_P(OutputFilePosixTest, NamedIsCalledOnceTheFileHasItsName) {
  WriteFile(photo_, BytesOf("original"));
  TOutputFile output(photo_, 0644, gHiding);
  output.Stream().WriteBuffer(BytesOf("cleaned"));
  Bytes seen;
  output.Commit([&] { seen = ReadFile(photo_); });
  EXPECT_EQ(seen, BytesOf("cleaned"));
}

// The checks below run in a child process, which reports a failure on
// stderr and by its exit code.
int Failed(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  return 1;
}

// Expects the save to fail with an error of class E that names named (by
// default fileName) and says reason, and fileName to hold original
// afterwards.
template <typename E>
int ExpectRefusedSave(const std::string& fileName, const TStreamWriter& write, const std::string& reason,
                      const Bytes& original, const std::string& named = "") {
  try {
    SaveFileSafely(fileName, write);
    return Failed("the save succeeded");
  } catch (const E& e) {
    if (e.Message().find(named.empty() ? fileName : named) == std::string::npos ||
        e.Message().find(reason) == std::string::npos) {
      return Failed("unclear message: " + e.Message());
    }
  }
  if (ReadFile(fileName) != original) return Failed("the original was changed");
  return 0;
}

// The new file is made in the folder, so the folder is what the user must mend.
TEST_P(OutputFilePosixTest, ReadOnlyFolderGivesAnErrorNamingTheFolder) {
  const std::string locked = folder_.PathOf("locked");
  std::filesystem::create_directory(locked);
  const std::string photo = locked + "/photo.jpg";
  WriteFile(photo, BytesOf("original"));
  ASSERT_EQ(::chmod(folder_.Path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(photo.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  // The user may replace a file of their own, but not write in the folder.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(photo.c_str(), kNobody, kNobody), 0);
  }

  const int result = test::RunInChild([&] {
    // Root may write anywhere: the child becomes an ordinary user first.
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) return test::kChildCannotRun;
    return ExpectRefusedSave<EFCreateError>(photo, Writing(BytesOf("cleaned")), "Permission denied",
                                            BytesOf("original"), "Cannot write in the folder \"" + locked + "\"");
  });
  ASSERT_EQ(::chmod(locked.c_str(), 0755), 0);
  if (result == test::kChildCannotRun) GTEST_SKIP() << "cannot become another user";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(folder_.Names("locked"), std::vector<std::string>{"photo.jpg"});
}

// Mounts a tmpfs of the given options over folder in a mount namespace of
// this process's own, which goes with it; without root, a user namespace
// grants the right. False where the system allows neither.
bool MountPrivateTmpfs(const std::string& folder, const char* options) {
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (::unshare(CLONE_NEWNS | (uid == 0 ? 0 : CLONE_NEWUSER)) != 0) return false;
  if (uid != 0) {
    const auto put = [](const char* file, const std::string& text) {
      std::ofstream out(file);
      out << text;
      return static_cast<bool>(out.flush());
    };
    if (!put("/proc/self/setgroups", "deny") || !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
      return false;
    }
  }
  // Keep the new mount from spreading to the mounts of the test runner.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options) == 0;
}

TEST_P(OutputFilePosixTest, FullFileSystemLeavesTheOriginalPhoto) {
  const std::string disk = folder_.PathOf("disk");
  std::filesystem::create_directory(disk);
  const int result = test::RunInChild([&] {
    if (!MountPrivateTmpfs(disk, "size=64k")) return test::kChildCannotRun;
    const std::string photo = disk + "/photo.jpg";
    const Bytes original = Pattern(16 * 1024);
    WriteFile(photo, original);
    if (const int failed =
            ExpectRefusedSave<EWriteError>(photo, Writing(Pattern(256 * 1024)), "No space left on device", original)) {
      return failed;
    }
    // The same in many small writes, which reach the file together later.
    const TStreamWriter inPieces = [](TStream& output) {
      const Bytes piece = Pattern(100);
      for (int i = 0; i < 2000; ++i) output.WriteBuffer(piece);
    };
    if (const int failed = ExpectRefusedSave<EWriteError>(photo, inPieces, "No space left on device", original)) {
      return failed;
    }
    if (std::filesystem::directory_iterator(disk)->path() != photo ||
        std::distance(std::filesystem::directory_iterator(disk), {}) != 1) {
      return Failed("a temporary file was left behind");
    }
    // The failed attempt gave its space back: a save that fits succeeds.
    SaveFileSafely(photo, Writing(Pattern(24 * 1024)));
    return ReadFile(photo) == Pattern(24 * 1024) ? 0 : Failed("the second save did not write its bytes");
  });
  if (result == test::kChildCannotRun) GTEST_SKIP() << "no private tmpfs can be mounted here";
  EXPECT_EQ(result, 0);
}

INSTANTIATE_TEST_SUITE_P(Hidings, OutputFilePosixTest,
                         testing::Values(TOutputHiding::ohWithoutNameWherePossible, TOutputHiding::ohTemporaryName),
                         [](const testing::TestParamInfo<TOutputHiding>& info) {
                           return info.param == TOutputHiding::ohTemporaryName ? "TemporaryName" : "WithoutName";
                         });

}  // namespace
}  // namespace vorlanth
