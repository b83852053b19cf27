#include <gtest/gtest.h>
#include <windows.h>

#include "platform/exceptions.h"
#include "platform/output_file.h"
#include "platform/win32_file_handle.h"
#include "platform/win32_text.h"
#include "tests/support/bytes.h"
#include "tests/support/safe_save.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

using test::BytesOf;
using test::ReadFile;
using test::WriteFile;

DWORD AttributesOf(const std::string& fileName) { return GetFileAttributesW(WideText(fileName).c_str()); }

void SetAttributes(const std::string& fileName, DWORD attributes) {
  ASSERT_TRUE(SetFileAttributesW(WideText(fileName).c_str(), attributes)) << fileName;
}

// What an output file keeps of a Windows file, and how it meets the
// system's refusals.
class OutputFileWindowsTest : public ::testing::Test {
 protected:
  test::TTempFolder folder_;
  std::string photo_ = folder_.PathOf("写真.jpg");
};

// Hidden is an attribute that Wine keeps as well as Windows.
TEST_F(OutputFileWindowsTest, ReplacedFileKeepsItsAttributes) {
  WriteFile(photo_, test::PatternBytes(5000));
  SetAttributes(photo_, FILE_ATTRIBUTE_HIDDEN);
  test::SaveFileSafely(photo_, test::Writing(BytesOf("short")));
  EXPECT_EQ(ReadFile(photo_), BytesOf("short"));
  EXPECT_EQ(AttributesOf(photo_) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY),
            static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"写真.jpg"});
}

// A copy of a read-only photo is read-only too; a writable one is not.
TEST_F(OutputFileWindowsTest, NewFileIsReadOnlyWithoutWritePermissions) {
  const std::string readOnly = folder_.PathOf("read-only_Ex.jpg");
  test::SaveFileSafely(readOnly, test::Writing(BytesOf("cleaned")), TOutputHiding::ohTemporaryName, 0444);
  test::SaveFileSafely(photo_, test::Writing(BytesOf("cleaned")), TOutputHiding::ohTemporaryName, 0666);
  EXPECT_NE(AttributesOf(readOnly) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(AttributesOf(photo_) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(ReadFile(readOnly), BytesOf("cleaned"));
  // The folder goes with the test, and Windows deletes no read-only file.
  SetAttributes(readOnly, FILE_ATTRIBUTE_NORMAL);
}

// The last step, naming the file, is refused (a viewer holds the photo open
// and does not let it go): the original stays, the message names it, and
// the temporary file goes.
TEST_F(OutputFileWindowsTest, ARefusedReplacementLeavesTheOriginalAndNoTemporaryFile) {
  WriteFile(photo_, BytesOf("original"));
  {
    const TOwnedFileHandle viewer = OwnFileHandle(CreateFileW(WideText(photo_).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(viewer);
    try {
      test::SaveFileSafely(photo_, test::Writing(BytesOf("cleaned")));
      ADD_FAILURE() << "replaced a file held open";
    } catch (const EWriteError& e) {
      EXPECT_NE(e.Message().find("Cannot write \"" + photo_ + "\""), std::string::npos) << e.Message();
    }
  }
  EXPECT_EQ(ReadFile(photo_), BytesOf("original"));
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"写真.jpg"});
}

TEST_F(OutputFileWindowsTest, RefusesAFolderNamingIt) {
  const std::string folder = folder_.PathOf("folder.jpg");
  ASSERT_TRUE(CreateDirectoryW(WideText(folder).c_str(), nullptr));
  try {
    test::SaveFileSafely(folder, test::Writing(BytesOf("cleaned")));
    ADD_FAILURE() << "saved over a folder";
  } catch (const EFCreateError& e) {
    EXPECT_NE(e.Message().find("\"" + folder + "\". It is a folder"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"folder.jpg"});
}

// A link planted at the name is refused, not written through: the file it
// points at keeps its bytes. Where the system lets no link be made (Windows
// without the right to make one) there is nothing to check.
TEST_F(OutputFileWindowsTest, RefusesALinkAtTheNameAndKeepsWhatItPointsAt) {
  const std::string target = folder_.PathOf("notes.txt");
  const std::string link = folder_.PathOf("a_Ex.jpg");
  WriteFile(target, BytesOf("notes"));
  if (!CreateSymbolicLinkW(WideText(link).c_str(), WideText(target).c_str(), 0)) {
    GTEST_SKIP() << "no symbolic link can be made here: " << SystemErrorText(GetLastError());
  }
  // Wine makes a link that its own calls then cannot find.
  if (const DWORD attributes = AttributesOf(link);
      attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    GTEST_SKIP() << "the link made here is not seen as one";
  }
  try {
    test::SaveFileSafely(link, test::Writing(BytesOf("cleaned")));
    ADD_FAILURE() << "wrote through a link";
  } catch (const EFCreateError& e) {
    EXPECT_NE(e.Message().find("\"" + link + "\". It is a symbolic link"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(ReadFile(target), BytesOf("notes"));
}

}  // namespace
}  // namespace vorlanth
