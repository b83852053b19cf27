/*
 * This is the Windows counterpart of the folder tests. It takes the expected folders from the
 * environment (SystemRoot, APPDATA) and from the C runtime's _wpgmptr, so they never come from the
 * code under test. The expected paths are joined with backslashes. The AppData test writes a
 * randomly named file into the user's real APPDATA folder and removes it at the end.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <random>
#include <string>

#include "app/settings/ex_ini_file.h"
#include "platform/win32_text.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

// The folders as the system tells them through other doors than the code
// under test: the environment and the C runtime.
std::string Environment(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  // An unset variable gives an empty string, which would make the expected path just "\app.ini".
  return value == nullptr ? std::string() : Utf8Text(value);
}

std::string ProgramFolder() {
  const std::string program = Utf8Text(_wpgmptr);
  // Cutting at rfind + 1 keeps the trailing backslash, so "C:\t\x.exe" gives "C:\t\". With no
  // backslash, npos + 1 wraps to 0 and the result is empty.
  return program.substr(0, program.rfind('\\') + 1);
}

TEST(ExIniFileWindowsFolders, WithoutFileNameReadsTheProgramsOwnSettingsFile) {
  TExIniFile settings;
  settings.Loaded();
  EXPECT_EQ(settings.FileName(), "vorlanth_tests.ini");
  EXPECT_EQ(settings.IniFile().FileName(), ProgramFolder() + "vorlanth_tests.ini");
}

TEST(ExIniFileWindowsFolders, BaseDirGivesTheFolderOfABareName) {
  struct Case {
    TBaseDir BaseDir;
    std::string Path;
  };
  TExIniFile settings;
  settings.SetFileName("app.ini");
  for (const Case& c :
       {Case{TBaseDir::bdWindows, Environment(L"SystemRoot") + "\\app.ini"},
        Case{TBaseDir::bdApplication, ProgramFolder() + "app.ini"},
        Case{TBaseDir::bdAppData, Environment(L"APPDATA") + "\\app.ini"}, Case{TBaseDir::bdNone, "app.ini"}}) {
    settings.SetBaseDir(c.BaseDir);
    EXPECT_EQ(settings.IniFile().FileName(), c.Path) << static_cast<int>(c.BaseDir);
  }
}

TEST(ExIniFileWindowsFolders, SettingBaseDirReadsTheFileFromTheApplicationDataFolder) {
  // The random number keeps the name clear of files already in the shared APPDATA folder.
  const std::string name = "vorlanth-test-" + std::to_string(std::random_device{}()) + ".ini";
  // The path is joined as wide text and turned back to UTF-8 for WriteFile.
  const std::filesystem::path file = std::filesystem::path(WideText(Environment(L"APPDATA"))) / WideText(name);
  test::WriteFile(Utf8Text(file.wstring()), test::BytesOf("[Main]\nKey=from app data\n"));
  TExIniFile settings;
  settings.SetFileName(name);
  EXPECT_FALSE(settings.IniFile().SectionExists("Main"));
  settings.SetBaseDir(TBaseDir::bdAppData);
  EXPECT_EQ(settings.IniFile().ReadString("Main", "Key", "-"), "from app data");
  // EXPECT_ checks do not return early, so the file is removed even when one of them fails.
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace vorlanth
