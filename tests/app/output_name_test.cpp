#include "app/job/output_name.h"

#include <gtest/gtest.h>

#include "app/job/dropped_name.h"
#include "app/job/file_name_parts.h"

namespace vorlanth {
namespace {

// Shift-JIS characters whose second byte is an ASCII byte: 表 ends in the
// byte of "\", ソ too, ダ ends in the byte of "_", ア in the byte of "A".
#define HYO "\x95\x5C"
#define SO "\x83\x5C"
#define DA "\x83\x5F"
#define A_KANA "\x83\x41"
// UTF-8 写真 and ス.
#define SHASHIN "\xE5\x86\x99\xE7\x9C\x9F"
#define SU "\xE3\x82\xB9"

struct TNameCase {
  const char* Source;
  bool Overwrite;
  const char* Output;
};

void ExpectOutputNames(std::initializer_list<TNameCase> cases, const TPathStyle& style, const TCodePage& codePage) {
  for (const auto& c : cases) {
    EXPECT_EQ(OutputFileName(c.Source, c.Overwrite, style, codePage), c.Output)
        << c.Source << (c.Overwrite ? " (overwrite)" : "");
  }
}

TEST(OutputFileName, WindowsNamesInShiftJis) {
  ExpectOutputNames(
      {
          {"photos\\IMG_0001.JPG", false, "photos\\IMG_0001_Ex.jpg"},
          {"photos\\IMG_0001_Ex.jpg", false, "photos\\IMG_0001_Ex.jpg"},
          {"photos\\IMG_0001_EX.JPG", false, "photos\\IMG_0001_EX_Ex.jpg"},
          {"photos\\scan", false, "photos\\scan_Ex"},
          {"old.photos\\scan", false, "old.photos\\scan_Ex"},
          {"photos\\IMG_0001.JPG", true, "photos\\IMG_0001.JPG"},
          {"photos\\scan", true, "photos\\scan"},
          {"photos\\a_ex.JPG", false, "photos\\a_ex_Ex.jpg"},
          {"photos\\a_eX.jpg", false, "photos\\a_eX_Ex.jpg"},
          {"photos\\IMG.JpEg", false, "photos\\IMG_Ex.jpeg"},
          {"_Ex.jpg", false, "_Ex.jpg"},
          {"Ex.jpg", false, "Ex_Ex.jpg"},
          {"photos\\_Ex\\scan.jpg", false, "photos\\_Ex\\scan_Ex.jpg"},
          // The drive colon ends the folder part like a separator.
          {"C:scan.JPG", false, "C:scan_Ex.jpg"},
          {"a.b:scan", false, "a.b:scan_Ex"},
          // Windows takes "/" for "\\" too.
          {"old.photos/scan", false, "old.photos/scan_Ex"},
          {"C:/photos/IMG.JPG", false, "C:/photos/IMG_Ex.jpg"},
          // A second byte equal to "\" is no separator ...
          {"photos\\" HYO, false, "photos\\" HYO "_Ex"},
          {"photos\\scan." HYO, false, "photos\\scan_Ex." HYO},
          {"photos\\" SO "_Ex.jpg", false, "photos\\" SO "_Ex.jpg"},
          // ... a second byte equal to "_" starts no "_Ex" ...
          {"photos\\" DA "Ex.jpg", false, "photos\\" DA "Ex_Ex.jpg"},
          {"photos\\" DA "Ex", false, "photos\\" DA "Ex_Ex"},
          // ... and a second byte in "A" to "Z" is not lower-cased.
          {"photos\\a." A_KANA "JPG", false, "photos\\a_Ex." A_KANA "jpg"},
      },
      TPathStyle::Windows(), TCodePage::ShiftJis());
}

TEST(OutputFileName, PosixNamesInUtf8) {
  ExpectOutputNames(
      {
          {"photos/IMG_0001.JPG", false, "photos/IMG_0001_Ex.jpg"},
          {"photos/IMG_0001_Ex.jpg", false, "photos/IMG_0001_Ex.jpg"},
          {"photos/IMG_0001_EX.JPG", false, "photos/IMG_0001_EX_Ex.jpg"},
          {"photos/scan", false, "photos/scan_Ex"},
          {"old.photos/scan", false, "old.photos/scan_Ex"},
          {"/home/user/IMG_0001.JPG", true, "/home/user/IMG_0001.JPG"},
          {SHASHIN "/IMG.JPG", false, SHASHIN "/IMG_Ex.jpg"},
          {SHASHIN "/" SU "_Ex.jpg", false, SHASHIN "/" SU "_Ex.jpg"},
          {SHASHIN ".old/" SU, false, SHASHIN ".old/" SU "_Ex"},
          // Only ASCII letters change case; É stays as it is.
          {"photo.J\xC3\x89PG", false, "photo_Ex.j\xC3\x89pg"},
          // Here "\" and ":" are characters of a name like any other.
          {"dir.x\\scan", false, "dir_Ex.x\\scan"},
          {"x.y:z", false, "x_Ex.y:z"},
      },
      TPathStyle::Posix(), TCodePage::Utf8());
}

TEST(CodePage, TrailBytesAreFoundFromTheStart) {
  // 亜 is 0x88 0x9F: its second byte lies in the lead range, so the "\" after
  // it stands alone although the byte before it could open a character.
  const std::string_view text = "\x88\x9F\\\x81\x81\x81";
  const auto& sjis = TCodePage::ShiftJis();
  const bool expected[] = {false, true, false, false, true, false};
  for (std::size_t i = 0; i < text.size(); ++i) EXPECT_EQ(sjis.IsTrailByte(text, i), expected[i]) << i;
  for (std::size_t i = 0; i < text.size(); ++i) EXPECT_FALSE(TCodePage::Utf8().IsTrailByte(text, i)) << i;
}

TEST(FileNameParts, FileNameIsThePartAfterTheLastDelimiter) {
  struct Case {
    const char* Path;
    const char* Name;
  };
  for (const Case& c : {Case{"photos\\IMG_0001_Ex.jpg", "IMG_0001_Ex.jpg"}, Case{"C:scan.jpg", "scan.jpg"},
                        Case{"C:\\" HYO "\\" HYO, HYO}, Case{"photos\\" SO ".jpg", SO ".jpg"}, Case{"name", "name"},
                        Case{"C:/photos/a.jpg", "a.jpg"}}) {
    EXPECT_EQ(ExtractFileName(c.Path, TPathStyle::Windows(), TCodePage::ShiftJis()), c.Name) << c.Path;
  }
  for (const Case& c : {Case{"/home/user/IMG.jpg", "IMG.jpg"}, Case{"a\\b:c.jpg", "a\\b:c.jpg"}, Case{"photos/", ""},
                        Case{SHASHIN "/" SU ".jpg", SU ".jpg"}}) {
    EXPECT_EQ(ExtractFileName(c.Path, TPathStyle::Posix(), TCodePage::Utf8()), c.Name) << c.Path;
  }
}

TEST(DroppedFileName, KeepsThePartBeforeTheFirstLineBreak) {
  struct Case {
    std::string_view Item;
    std::string_view Name;
  };
  for (const Case& c : {
           Case{"a.jpg", "a.jpg"},
           Case{"a.jpg\r\nb.jpg\r\nc", "a.jpg"},
           Case{"a.jpg\r\n", "a.jpg"},
           Case{"\r\na.jpg", "\r\na.jpg"},  // nothing before the break: used whole
           Case{"a\nb\r", "a\nb\r"},        // a lone LF or CR is no break
           Case{"", ""},
       }) {
    EXPECT_EQ(DroppedFileName(c.Item), c.Name) << c.Item;
  }
}

}  // namespace
}  // namespace vorlanth
