/*
 * Checks, on a POSIX system, where the settings object looks for its file under each base folder,
 * and what it reads from there. The fixture points XDG_CONFIG_HOME at a fresh temporary folder, so
 * the application-data case lands inside that folder. TEnvironmentVariable puts each changed
 * variable back when a test ends. ProgramFolder gives the expected folder for the application
 * case. The tests cover the defaults, the path built for each base folder, reading from a new
 * folder after the base folder changes, and the fallback to HOME/.config, with an exception when
 * neither variable can be used.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/settings/ex_ini_file.h"
#include "platform/exceptions.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

// Sets (or, with nullopt, removes) an environment variable for one test.
class TEnvironmentVariable {
 public:
  // The old value is read before Put changes it, so the destructor can restore it. A variable that
  // was unset is kept as nullopt and is removed again.
  TEnvironmentVariable(const char* name, std::optional<std::string> value) : FName(name) {
    if (const char* old = std::getenv(name)) FOld = old;
    Put(value);
  }
  ~TEnvironmentVariable() { Put(FOld); }

 private:
  void Put(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(FName, value->c_str(), 1);
    } else {
      ::unsetenv(FName);
    }
  }
  // Only the pointer is kept, so the name must outlive the object, as the string literals passed
  // here do.
  const char* FName;
  std::optional<std::string> FOld;
};

// The /proc/self/exe link gives the running test binary's path, and its parent is the folder that
// bdApplication must use.
std::string ProgramFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path().string(); }

class ExIniFilePosixFolders : public ::testing::Test {
 protected:
  void WriteSettings(const std::string& fileName, std::string_view text) {
    test::WriteFile(fileName, test::BytesOf(text));
  }
  test::TTempFolder folder_;
  // It is declared after folder_, so the folder exists before its path is put into the variable.
  // Members are destroyed in reverse order, so the variable is restored before the folder goes.
  TEnvironmentVariable config_{"XDG_CONFIG_HOME", folder_.Path().string()};
};

TEST_F(ExIniFilePosixFolders, WithoutFileNameReadsTheProgramsOwnSettingsFile) {
  TExIniFile settings;
  EXPECT_EQ(settings.BaseDir(), TBaseDir::bdApplication);
  EXPECT_EQ(settings.Fence(), TFence::fcNone);
  EXPECT_FALSE(settings.CaseSensitive());
  EXPECT_TRUE(settings.AutoUpdate());
  // The default name is checked only after Loaded().
  settings.Loaded();
  EXPECT_EQ(settings.FileName(), "vorlanth_tests.ini");
  EXPECT_EQ(settings.IniFile().FileName(), ProgramFolder() + "/vorlanth_tests.ini");

  // A name set explicitly is kept by a second Loaded() and is not replaced by the default.
  settings.SetFileName("chosen.cfg");
  settings.Loaded();
  EXPECT_EQ(settings.FileName(), "chosen.cfg");
}

TEST_F(ExIniFilePosixFolders, BaseDirGivesTheFolderOfABareName) {
  struct Case {
    TBaseDir BaseDir;
    std::string Path;
  };
  TExIniFile settings;
  settings.SetFileName("app.ini");
  // bdWindows maps to /etc and bdAppData to the fixture's XDG_CONFIG_HOME folder, while bdNone
  // leaves the bare name as it is.
  for (const Case& c :
       {Case{TBaseDir::bdWindows, "/etc/app.ini"}, Case{TBaseDir::bdApplication, ProgramFolder() + "/app.ini"},
        Case{TBaseDir::bdAppData, folder_.PathOf("app.ini")}, Case{TBaseDir::bdNone, "app.ini"}}) {
    settings.SetBaseDir(c.BaseDir);
    EXPECT_EQ(settings.FileName(), "app.ini");
    // The base folder is streamed as an int, so a failing pass shows which case it was.
    EXPECT_EQ(settings.IniFile().FileName(), c.Path) << static_cast<int>(c.BaseDir);
  }
}

TEST_F(ExIniFilePosixFolders, SettingBaseDirReadsTheFileFromTheNewFolder) {
  WriteSettings(folder_.PathOf("app.ini"), "[Main]\nKey=from app data\n");
  TExIniFile settings;
  settings.SetFileName("app.ini");
  // The file exists only in the application-data folder, so under the default base folder nothing
  // is found.
  EXPECT_FALSE(settings.IniFile().SectionExists("Main"));
  settings.SetBaseDir(TBaseDir::bdAppData);
  EXPECT_EQ(settings.IniFile().ReadString("Main", "Key", "-"), "from app data");
}

TEST_F(ExIniFilePosixFolders, AppDataFallsBackToTheHomeConfigFolder) {
  TEnvironmentVariable home("HOME", folder_.Path().string());
  TExIniFile settings;
  settings.SetFileName("app.ini");
  // An unset XDG_CONFIG_HOME and a relative one ("rel") are each passed over in favour of
  // $HOME/.config.
  for (const std::optional<std::string>& config : {std::optional<std::string>(), std::optional<std::string>("rel")}) {
    // The variable lives for one loop pass, so the fixture's value comes back between the cases.
    TEnvironmentVariable unusable("XDG_CONFIG_HOME", config);
    settings.SetBaseDir(TBaseDir::bdAppData);
    EXPECT_EQ(settings.IniFile().FileName(), folder_.PathOf(".config/app.ini")) << config.value_or("(unset)");
  }
  // With both variables removed no folder can be formed, and SetBaseDir throws.
  TEnvironmentVariable noConfig("XDG_CONFIG_HOME", std::nullopt);
  TEnvironmentVariable noHome("HOME", std::nullopt);
  EXPECT_THROW(settings.SetBaseDir(TBaseDir::bdAppData), Exception);
}

}  // namespace
}  // namespace vorlanth
