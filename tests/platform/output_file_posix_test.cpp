#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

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

TEST_P(OutputFilePosixTest, ReplacedFileKeepsItsPermissionBits) {
  test::TUmask mask(077);
  WriteFile(photo_, Pattern(5000));
  ASSERT_EQ(::chmod(photo_.c_str(), 0664), 0);
  SaveFileSafely(photo_, Writing(BytesOf("short")));
  EXPECT_EQ(ReadFile(photo_), BytesOf("short"));
  EXPECT_EQ(ModeOf(photo_), 0664u);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"photo.jpg"});
}

TEST_P(OutputFilePosixTest, LinkedFileIsReplacedAndTheLinksStay) {
  std::filesystem::create_directory(folder_.Path() / "real");
  const std::string target = folder_.PathOf("real/photo.jpg");
  WriteFile(target, BytesOf("original"));
  ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
  std::filesystem::create_symlink("real/photo.jpg", folder_.Path() / "link.jpg");
  std::filesystem::create_symlink(folder_.PathOf("link.jpg"), folder_.Path() / "chain.jpg");

  SaveFileSafely(folder_.PathOf("chain.jpg"), Writing(BytesOf("cleaned")));

  EXPECT_EQ(ReadFile(target), BytesOf("cleaned"));
  EXPECT_EQ(ModeOf(target), 0600u);
  EXPECT_EQ(std::filesystem::read_symlink(folder_.Path() / "link.jpg"), "real/photo.jpg");
  EXPECT_EQ(std::filesystem::read_symlink(folder_.Path() / "chain.jpg"), folder_.PathOf("link.jpg"));
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"chain.jpg", "link.jpg", "real"}));
  EXPECT_EQ(folder_.Names("real"), std::vector<std::string>{"photo.jpg"});
}

TEST_P(OutputFilePosixTest, RefusesWhatIsNoRegularFileOrAMissingLinkTarget) {
  std::filesystem::create_symlink("missing.jpg", folder_.Path() / "dangling.jpg");
  std::filesystem::create_directory(folder_.Path() / "folder.jpg");
  ASSERT_EQ(::mkfifo(folder_.PathOf("pipe.jpg").c_str(), 0600), 0);
  for (const char* name : {"dangling.jpg", "folder.jpg", "pipe.jpg"}) {
    const std::string fileName = folder_.PathOf(name);
    try {
      SaveFileSafely(fileName, Writing(BytesOf("cleaned")));
      ADD_FAILURE() << "saved over " << name;
    } catch (const EFCreateError& e) {
      EXPECT_NE(e.Message().find(fileName), std::string::npos) << e.Message();
    }
  }
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"dangling.jpg", "folder.jpg", "pipe.jpg"}));
  EXPECT_TRUE(std::filesystem::is_symlink(folder_.Path() / "dangling.jpg"));
  EXPECT_TRUE(std::filesystem::is_fifo(folder_.Path() / "pipe.jpg"));
}

TEST_P(OutputFilePosixTest, ReplacedFileKeepsItsOwnersWhenRunAsRoot) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  WriteFile(photo_, BytesOf("original"));
  ASSERT_EQ(::chown(photo_.c_str(), kNobody, kNobody), 0);
  SaveFileSafely(photo_, Writing(BytesOf("cleaned")));
  struct stat info {};
  ASSERT_EQ(::stat(photo_.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kNobody);
  EXPECT_EQ(info.st_gid, kNobody);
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
