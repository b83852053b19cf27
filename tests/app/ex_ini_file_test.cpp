/*
 * Checks how the file name, the base folder and case sensitivity reach the content that is read,
 * on any platform. The fixture gives each test a temporary folder to write settings into, and
 * TCurrentFolder makes a folder the working one for a single test. The tests show that a name with
 * a folder ignores the base folder, that bdNone resolves against the current folder, and that case
 * sensitivity applies at once and outlives a new file name.
 */
#include "app/settings/ex_ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/bytes.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

// Makes a folder the current one for one test.
class TCurrentFolder {
 public:
  // The old path is taken in the initializer, before the change, so the destructor can go back to
  // it.
  explicit TCurrentFolder(const std::filesystem::path& folder) : FOld(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~TCurrentFolder() { std::filesystem::current_path(FOld); }

 private:
  std::filesystem::path FOld;
};

class ExIniFileTest : public ::testing::Test {
 protected:
  void WriteSettings(const std::string& fileName, std::string_view text) {
    test::WriteFile(fileName, test::BytesOf(text));
  }
  test::TTempFolder folder_;
};

TEST_F(ExIniFileTest, FileNameWithAFolderIgnoresBaseDir) {
  std::filesystem::create_directory(folder_.Path() / "elsewhere");
  // The name is absolute because it is built from the temporary folder. That is why the base
  // folder, set both before and after it, leaves the path alone.
  const std::string fileName = folder_.PathOf("elsewhere/app.ini");
  WriteSettings(fileName, "[Main]\nKey=here\n");
  TExIniFile settings;
  settings.SetBaseDir(TBaseDir::bdWindows);
  settings.SetFileName(fileName);
  EXPECT_EQ(settings.IniFile().FileName(), fileName);
  EXPECT_EQ(settings.IniFile().ReadString("Main", "Key", "-"), "here");
  // Changing the base folder after the name is set still reads the same file.
  settings.SetBaseDir(TBaseDir::bdAppData);
  EXPECT_EQ(settings.IniFile().ReadString("Main", "Key", "-"), "here");
}

TEST_F(ExIniFileTest, NoneReadsFromTheCurrentFolder) {
  WriteSettings(folder_.PathOf("here.ini"), "[Main]\nKey=current\n");
  // The current folder is changed before the relative name is set, so "here.ini" resolves inside
  // the temporary folder.
  TCurrentFolder current(folder_.Path());
  TExIniFile settings;
  settings.SetBaseDir(TBaseDir::bdNone);
  settings.SetFileName("here.ini");
  EXPECT_EQ(settings.IniFile().ReadString("Main", "Key", "-"), "current");
}

TEST_F(ExIniFileTest, CaseSensitivityReachesTheContent) {
  const std::string fileName = folder_.PathOf("app.ini");
  WriteSettings(fileName, "[Main]\nKey=v\n");
  TExIniFile settings;
  settings.SetFileName(fileName);
  // Lookups are case-insensitive by default, so the lowercase section and key still find "v".
  EXPECT_EQ(settings.IniFile().ReadString("main", "key", "-"), "v");
  settings.SetCaseSensitive(true);
  // The change reaches content that is already loaded, without any new file name.
  EXPECT_EQ(settings.IniFile().ReadString("main", "key", "-"), "-");
  // A new file name makes a new content, which keeps the setting.
  settings.SetFileName(fileName);
  EXPECT_EQ(settings.IniFile().ReadString("main", "key", "-"), "-");
  EXPECT_EQ(settings.IniFile().ReadString("Main", "Key", "-"), "v");
}

}  // namespace
}  // namespace vorlanth
