// The window's language and the choices kept in its settings file.
#include <gtest/gtest.h>

#include "app/job/user_language.h"
#include "app/settings/window_settings_file.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

// Short names for the two languages; every test below passes one of them as the user's language or
// expects it back.
constexpr TWindowLanguage kJa = TWindowLanguage::wlJapanese;
constexpr TWindowLanguage kEn = TWindowLanguage::wlEnglish;

// The cases draw the line: "ja" alone or followed by "_" or "." is Japanese, while a longer code
// that only begins with "ja" ("jam_JM") is English. So are "C", "POSIX", a modifier form and the
// empty name.
TEST(WindowLanguage, JapaneseOnlyForAJapaneseLocale) {
  const std::pair<const char*, TWindowLanguage> cases[] = {
      {"ja_JP.UTF-8", kJa}, {"ja", kJa}, {"ja_JP", kJa}, {"ja.eucJP", kJa}, {"jam_JM", kEn},
      {"en_US.UTF-8", kEn}, {"C", kEn},  {"POSIX", kEn}, {"", kEn},         {"de_DE@euro", kEn},
  };
  // Streaming the name labels which locale failed, since one loop covers every case.
  for (const auto& [name, language] : cases) EXPECT_EQ(LanguageOfLocaleName(name), language) << name;
}

TEST(WindowSettingsFile, WrittenChoicesAreReadBackAndAForcedLanguageStays) {
  test::TTempFolder folder;
  const std::string file = folder.PathOf("config/vorlanth-gui.ini");
  const TWindowSettings chosen{.Overwrite = true, .RemoveEverything = true, .KeepOrientation = false};
  // The ini object is loaded from the same path it is written to. Here the file does not exist
  // yet, so the first write starts from nothing.
  WriteWindowSettings(file, TMemIniFile(file), chosen);
  // The written choices leave the language at its default, so it is not stored as forced: the same
  // file reads back with kJa here and with kEn on the next line.
  EXPECT_EQ(ReadWindowSettings(TMemIniFile(file), kJa), chosen);
  EXPECT_EQ(ReadWindowSettings(TMemIniFile(file), kEn).Language, kEn);

  test::WriteFile(file, test::BytesOf("[Window]\nLanguage=en\nOverwrite=yes\n"));
  // An unreadable value keeps its default; the forced language wins over the user's.
  EXPECT_EQ(ReadWindowSettings(TMemIniFile(file), kJa), TWindowSettings{.Language = kEn});
  // Writing an explicit language stores it as forced. Reading with kJa on the next line still
  // gives kEn, and the fields left at their defaults read back as defaults.
  WriteWindowSettings(file, TMemIniFile(file), {.KeepOrientation = false, .Language = kEn});
  EXPECT_EQ(ReadWindowSettings(TMemIniFile(file), kJa), (TWindowSettings{.KeepOrientation = false, .Language = kEn}));
}

TEST(WindowSettingsFile, NoFileGivesTheDefaultsInTheUsersLanguage) {
  test::TTempFolder folder;
  // A missing file gives every default, with the language taken from the argument.
  EXPECT_EQ(ReadWindowSettings(TMemIniFile(folder.PathOf("none.ini")), kEn), TWindowSettings{.Language = kEn});
}

}  // namespace
}  // namespace vorlanth
