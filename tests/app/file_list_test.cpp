/*
 * Checks CollectFiles over a temporary tree. The tree mixes picture and other files, extensions in
 * any letter case, a hidden file, a file named only "jpg", a ".jpg.bak" name, and links to a
 * folder and a file outside. Without recursion, the given paths come back unchanged and unchecked.
 * With recursion, folders are replaced by the picture files below them in path order, and links
 * are neither followed nor listed. A folder that cannot be read is reported in Failures while its
 * siblings are still searched. That last case runs in a child process that gives up root first.
 */
#include "app/job/file_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

namespace fs = std::filesystem;

// The user and group id the child switches to when it runs as root.
constexpr uid_t kNobody = 65534;

class FileList : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"photos", "photos/b", "photos/a", "photos/a-c", "elsewhere"}) {
      fs::create_directory(folder_.PathOf(folder));
    }
    for (const char* file :
         {"photos/z.jpg", "photos/B.JPG", "photos/notes.txt", "photos/scan.png", "photos/a/1.jpeg", "photos/a/2.JpEg",
          "photos/a/3.heic", "photos/b/4.AVIF", "photos/b/5.heif", "photos/a-c/x.jpg", "photos/b/.hidden.jpg",
          "photos/b/jpg", "photos/b/old.jpg.bak", "elsewhere/far.jpg"}) {
      // Every file holds the same two bytes, so whether a file is listed depends only on its name.
      test::WriteFile(folder_.PathOf(file), {0xFF, 0xD8});
    }
    // Neither link shows up in the recursive result, even though "link.jpg" has a picture
    // extension.
    fs::create_symlink(folder_.PathOf("elsewhere"), folder_.PathOf("photos/link"));
    fs::create_symlink(folder_.PathOf("elsewhere/far.jpg"), folder_.PathOf("photos/link.jpg"));
  }

  std::string P(const std::string& relative) const { return folder_.PathOf(relative); }

  test::TTempFolder folder_;
};

// Folders are passed over later, by the batch's plan, in their place.
TEST_F(FileList, WithoutRecursiveEveryPathIsKeptAsGivenFoldersIncluded) {
  // A missing file and a text file are both kept, with no failure reported, so nothing is checked
  // without recursion.
  const TFileList list = CollectFiles({P("photos/z.jpg"), P("photos"), "missing.jpg", P("photos/notes.txt")}, false);
  EXPECT_EQ(list.Files,
            (std::vector<std::string>{P("photos/z.jpg"), P("photos"), "missing.jpg", P("photos/notes.txt")}));
  EXPECT_TRUE(list.Failures.empty());
}

TEST_F(FileList, RecursiveFindsThePictureFilesBelowInPathOrderWithoutFollowingLinks) {
  const TFileList list = CollectFiles({P("elsewhere/far.jpg"), P("photos")}, true);
  // Explicit paths keep their argument order. Paths inside a folder compare element by element:
  // "a" sorts before "a-c" although '-' is below '/' in bytes, and "B.JPG" sorts before "a"
  // because capitals come first.
  EXPECT_EQ(list.Files, (std::vector<std::string>{P("elsewhere/far.jpg"), P("photos/B.JPG"), P("photos/a/1.jpeg"),
                                                  P("photos/a/2.JpEg"), P("photos/a/3.heic"), P("photos/a-c/x.jpg"),
                                                  P("photos/b/.hidden.jpg"), P("photos/b/4.AVIF"), P("photos/b/5.heif"),
                                                  P("photos/scan.png"), P("photos/z.jpg")}));
  EXPECT_TRUE(list.Failures.empty());
}

TEST_F(FileList, AnUnreadableFolderIsReportedAndTheOthersAreSearched) {
  // The temporary folder is opened to others so the unprivileged child can still reach "photos".
  ASSERT_EQ(::chmod(folder_.Path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(P("photos/a").c_str(), 0), 0);
  // Running in a child keeps setuid from changing the user of the test process itself.
  const int result = test::RunInChild([&] {
    // Root reads any folder: the child becomes an ordinary user first.
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) return test::kChildCannotRun;
    const TFileList list = CollectFiles({P("photos")}, true);
    const bool filesFound =
        list.Files == std::vector<std::string>{P("photos/B.JPG"),    P("photos/a-c/x.jpg"), P("photos/b/.hidden.jpg"),
                                               P("photos/b/4.AVIF"), P("photos/b/5.heif"),  P("photos/scan.png"),
                                               P("photos/z.jpg")};
    const bool failureReported = list.Failures.size() == 1 && list.Failures[0].Path == P("photos/a") &&
                                 list.Failures[0].Message == "Permission denied";
    return filesFound && failureReported ? 0 : 1;
  });
  ::chmod(P("photos/a").c_str(), 0755);
  // If the child could not drop to another user, the test is skipped rather than failed.
  if (result == test::kChildCannotRun) GTEST_SKIP() << "cannot become another user";
  EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace vorlanth
