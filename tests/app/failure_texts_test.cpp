#include "app/job/failure_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/job/drop_batch.h"
#include "app/job/process_file.h"
#include "metadata/core/exceptions.h"
#include "platform/cancellation.h"
#include "platform/exceptions.h"
#include "tests/support/front_end_files.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

constexpr TWindowLanguage kJa = TWindowLanguage::wlJapanese;
constexpr TWindowLanguage kEn = TWindowLanguage::wlEnglish;

// The messages as the job raises them, each with the kind it is of and the
// Japanese window's text; the English window shows the message as it stands.
TEST(FailureTexts, EachKindOfFailureHasItsTextInTheJapaneseWindow) {
  struct Case {
    std::shared_ptr<std::exception> Failure;
    TFailureKind Kind;
    const char* Japanese;
  };
  const Case cases[] = {
      {std::make_shared<EJPEGStructureError>("a.jpg: not a JPEG file (it looks like a PNG image)"),
       TFailureKind::fkNotJPEG, "JPEG ファイルではありません。"},
      {std::make_shared<EJPEGStructureError>("a.jpg: empty file"), TFailureKind::fkNotJPEG,
       "JPEG ファイルではありません。"},
      {std::make_shared<EJPEGStructureError>("a.jpg: the file ends inside its header"), TFailureKind::fkDamaged,
       "ファイルが壊れているため処理できません。"},
      {std::make_shared<EJPEGStructureError>("a.jpg: no picture data (no start of scan)"), TFailureKind::fkDamaged,
       "ファイルが壊れているため処理できません。"},
      {std::make_shared<EJPEGStructureError>("a.jpg: the cleaned file failed its check: it still holds an Exif block"),
       TFailureKind::fkCheckFailed, "処理後の確認で問題が見つかったため、書き込みませんでした。"},
      {std::make_shared<EJPEGStructureError>("a.jpg: the cleaned file still holds: location (XMP)"),
       TFailureKind::fkCheckFailed, "処理後の確認で問題が見つかったため、書き込みませんでした。"},
      {std::make_shared<EFOpenError>("Cannot open file \"a.jpg\". Permission denied"), TFailureKind::fkCannotRead,
       "ファイルを読み込めません。"},
      {std::make_shared<EReadError>("Cannot read \"a.jpg\". Input/output error"), TFailureKind::fkCannotRead,
       "ファイルを読み込めません。"},
      {std::make_shared<EFCreateError>("Cannot write in the folder \"photos\". Permission denied"),
       TFailureKind::fkCannotWrite, "ファイルを書き込めません。"},
      {std::make_shared<EWriteError>("Cannot write \"a_Ex.jpg\". No space left on device"), TFailureKind::fkCannotWrite,
       "ファイルを書き込めません。"},
      {std::make_shared<EFCreateError>("Cannot create file \"a_Ex.jpg\". It belongs to another user"),
       TFailureKind::fkOutputNotOurs,
       "出力先の名前がリンク、フォルダー、または他のユーザーのファイルに使われているため、書き込みませんでした。"},
      {std::make_shared<EFCreateError>(
           "Cannot create file \"a_Ex.jpg\". It is a symbolic link, which is never written through"),
       TFailureKind::fkOutputNotOurs,
       "出力先の名前がリンク、フォルダー、または他のユーザーのファイルに使われているため、書き込みませんでした。"},
      {std::make_shared<EFCreateError>("Cannot create file \"a_Ex.jpg\". It is a folder"),
       TFailureKind::fkOutputNotOurs,
       "出力先の名前がリンク、フォルダー、または他のユーザーのファイルに使われているため、書き込みませんでした。"},
      {std::make_shared<EWriteError>("a.jpg: changed while it was cleaned; left as it is"), TFailureKind::fkChanged,
       "処理中にファイルが変更されたため、そのままにしました。"},
      {std::make_shared<ECancelled>(), TFailureKind::fkCancelled, "処理を中止しました。"},
      {std::make_shared<std::runtime_error>("a.jpg: something new"), TFailureKind::fkUnknown, "a.jpg: something new"},
      {std::make_shared<EListError>("List index out of bounds (3)"), TFailureKind::fkUnknown,
       "List index out of bounds (3)"},
  };
  for (const Case& c : cases) {
    const std::string message = c.Failure->what();
    EXPECT_EQ(FailureKind(*c.Failure), c.Kind) << message;
    EXPECT_EQ(FailureText(kJa, *c.Failure), c.Japanese) << message;
    EXPECT_EQ(FailureText(kEn, *c.Failure), message);
  }
}

// The texts of the library itself, not copies of them, are what the kinds
// are told by: a file the job refuses is told as no JPEG.
TEST(FailureTexts, TheJobsOwnRefusalIsToldByItsKind) {
  test::TTempFolder folder;
  test::WriteNotesFile(folder.PathOf("notes.jpg"));
  try {
    ProcessFileWith(folder.PathOf("notes.jpg"), false, {});
    FAIL() << "the notes were cleaned";
  } catch (const std::exception& e) {
    EXPECT_EQ(FailureKind(e), TFailureKind::fkNotJPEG) << e.what();
  }
}

// A window that keeps the text of its error box.
struct TBoxView : IBatchView {
  std::string Box;
  void ClearMemo() override {}
  void AddMemoLine(const std::string&) override {}
  void SetStatusText(const std::string&) override {}
  void RepaintStatus() override {}
  void ShowErrorBox(const std::string& text) override { Box = text; }
  bool AskToRemoveEverything(const TLeftBox&) override { return false; }
};

// The Japanese window's error box names each file with its kind's text.
TEST(FailureTexts, TheJapaneseErrorBoxKeepsTheFileNameBeforeTheText) {
  test::TTempFolder folder;
  const std::string notes = folder.PathOf("notes.jpg");
  test::WriteNotesFile(notes);
  for (const TWindowLanguage language : {kJa, kEn}) {
    TBoxView view;
    ProcessDroppedFiles({notes}, {.Language = language}, ProcessFileWith, view);
    EXPECT_EQ(view.Box, language == kJa ? notes + ": JPEG ファイルではありません。."
                                        : notes + ": " + test::kNotesIsNotAJpeg + ".");
  }
}

// A file the batch refuses before the job sees it (a read-only photo to be
// written over) is told by the kind of refusal too.
TEST(FailureTexts, TheBatchsRefusalIsToldByItsKind) {
  test::TTempFolder folder;
  const std::string photo = folder.PathOf("photo.jpg");
  test::WriteJpegFile(photo);
  std::filesystem::permissions(photo, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  for (const TWindowLanguage language : {kJa, kEn}) {
    TBoxView view;
    ProcessDroppedFiles({photo}, {.Overwrite = true, .Language = language}, ProcessFileWith, view);
    EXPECT_EQ(view.Box, language == kJa ? photo + ": 読み取り専用のファイルのため、上書きしませんでした。."
                                        : photo + ": read-only file, not replaced.");
  }
  std::filesystem::permissions(photo, std::filesystem::perms::owner_all);
}

// A folder that could not be read is told in the window's language; the
// English window keeps the system's reason.
TEST(FailureTexts, AnUnreadableFolderIsToldInTheWindowsLanguage) {
  const TFileList::TFailure failure{"photos/private", "Permission denied"};
  EXPECT_EQ(FolderFailureText(kJa, failure), "フォルダーを読み込めません。");
  EXPECT_EQ(FolderFailureText(kEn, failure), "Permission denied");
}

}  // namespace
}  // namespace vorlanth
