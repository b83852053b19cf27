/*
 * Tests TMemIniFile, which reads an INI-style settings file into memory when it is built and
 * answers section, key and value queries from that copy. Each test writes its own file into a
 * temporary folder through Settings.
 */
#include "app/settings/mem_ini_file.h"

#include <gtest/gtest.h>

#include "tests/support/bytes.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

using Names = std::vector<std::string>;

class MemIniFileTest : public ::testing::Test {
 protected:
  // Writes the text as the file's raw bytes and returns its path; every call rewrites the same
  // settings.ini.
  std::string Settings(std::string_view text) {
    const std::string fileName = folder_.PathOf("settings.ini");
    test::WriteFile(fileName, test::BytesOf(text));
    return fileName;
  }
  test::TTempFolder folder_;
};

TEST_F(MemIniFileTest, ReadsSectionsKeysAndValues) {
  // The text opens with a UTF-8 byte order mark, mixes CRLF and LF endings and lacks a final line
  // break. The line before any section, the ';' line, the blank line and the line without '=' are
  // dropped.
  const TMemIniFile ini(
      Settings("\xEF\xBB\xBF"
               "orphan=before any section\r\n"
               "[Window]\r\n"
               "  Left = 10  \r\n"
               "; Top=20\r\n"
               "\r\n"
               "Title=Exif = 2\r\n"
               "no equals sign\r\n"
               "Left=99\r\n"
               "[ Paths ]\n"
               "Empty=\n"
               "[window]\n"
               "Width=165"));
  EXPECT_EQ(ini.ReadSections(), (Names{"Window", "Paths"}));
  // Sections differing only in case merge under the first-seen name, and keys keep file order,
  // duplicates included, so Left appears twice.
  EXPECT_EQ(ini.ReadSection("WINDOW"), (Names{"Left", "Title", "Left", "Width"}));
  // With a duplicate key the first value wins, 10 and not 99, and spaces around the key and the
  // value are trimmed.
  EXPECT_EQ(ini.ReadString("Window", "Left", "-"), "10");
  // Only the first '=' splits key from value.
  EXPECT_EQ(ini.ReadString("Window", "Title", "-"), "Exif = 2");
  EXPECT_EQ(ini.ReadString("Window", "Width", "-"), "165");
  EXPECT_EQ(ini.ReadString("Window", "Top", "-"), "-");
  EXPECT_EQ(ini.ReadString("Paths", "Empty", "-"), "");
  EXPECT_TRUE(ini.ValueExists("Paths", "Empty"));
  EXPECT_FALSE(ini.ValueExists("Window", "orphan"));
  EXPECT_FALSE(ini.SectionExists("orphan"));
}

TEST_F(MemIniFileTest, CaseOfNamesMattersOnlyWhenAsked) {
  TMemIniFile ini(Settings("[Main]\nKey=upper\n[main]\nkey=lower\nother=2\n"));
  EXPECT_EQ(ini.ReadSections(), Names{"Main"});
  EXPECT_EQ(ini.ReadString("MAIN", "KEY", "-"), "upper");
  EXPECT_EQ(ini.ReadString("main", "OTHER", "-"), "2");

  // Switching case sensitivity after loading regroups the content already read, so Main and main
  // become two sections.
  ini.SetCaseSensitive(true);
  EXPECT_EQ(ini.ReadSections(), (Names{"Main", "main"}));
  EXPECT_EQ(ini.ReadString("main", "key", "-"), "lower");
  EXPECT_EQ(ini.ReadString("Main", "key", "-"), "-");
  EXPECT_FALSE(ini.SectionExists("MAIN"));
}

TEST_F(MemIniFileTest, MissingFileOrAFolderGivesAnEmptyContent) {
  // A missing file, a folder and an empty name all give no sections, and the name is kept exactly
  // as given.
  for (const std::string& fileName : {folder_.PathOf("missing.ini"), folder_.Path().string(), std::string()}) {
    const TMemIniFile ini(fileName);
    EXPECT_EQ(ini.FileName(), fileName);
    EXPECT_TRUE(ini.ReadSections().empty()) << fileName;
  }
}

}  // namespace
}  // namespace vorlanth
