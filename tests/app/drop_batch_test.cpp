#include "app/job/drop_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "app/job/batch_texts.h"
#include "app/job/file_name_parts.h"
#include "app/job/output_name.h"
#include "platform/scope_guard.h"
#include "platform/utf8_path.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

using TLog = std::vector<std::string>;

// Notes everything the batch shows, and every call of the job, in one log,
// so that the order of the two can be checked.
class TLoggingView : public IBatchView {
 public:
  explicit TLoggingView(TLog& log) : FLog(log) {}
  void ClearMemo() override { FLog.push_back("clear"); }
  void AddMemoLine(const std::string& line) override { FLog.push_back("memo " + line); }
  void SetStatusText(const std::string& text) override { FLog.push_back("status " + text); }
  void RepaintStatus() override { FLog.push_back("repaint"); }
  void ShowErrorBox(const std::string& text) override { FLog.push_back("box " + text); }
  bool AskToRemoveEverything(const TLeftBox& box) override {
    FLog.push_back("ask " + box.Text + " [" + box.RemoveButton + "|" + box.KeepButton + "]");
    return RemoveAnswer;
  }

  bool RemoveAnswer = false;

 private:
  TLog& FLog;
};

// Names holding "bad" stand for files that fail; names holding "left" for
// files whose output still carries a place in its XMP and a comment, unless
// everything is removed, which fails for names holding "stuck"; every other
// file is cleaned. The job notes when it
// is asked to remove everything ("(all)") or to drop the orientation.
TFileJobWithOptions LoggingJob(TLog& log) {
  return [&log](const std::string& fileName, bool overwrite, const TJobOptions& options) -> TFileResult {
    EXPECT_TRUE(options.ScanOutput);
    log.push_back("job " + fileName + (overwrite ? " (overwrite)" : "") +
                  (options.Rules.RemoveEverything ? " (all)" : "") +
                  (options.Rules.KeepOrientation ? "" : " (no orientation)"));
    const std::string_view name = ExtractFileName(fileName);
    if (name.find("bad") != std::string_view::npos ||
        (options.Rules.RemoveEverything && name.find("stuck") != std::string_view::npos)) {
      throw std::runtime_error("Cannot read " + fileName);
    }
    TFileResult result{TFileOutcome::foCleaned, OutputFileName(fileName, overwrite)};
    if (name.find("left") != std::string_view::npos && !options.Rules.RemoveEverything) {
      result.Left.Findings = {{TLeakClass::lcLocation, "XMP", "exif:GPSLatitude", "35"},
                              {TLeakClass::lcText, "comment", "", "hello"}};
    }
    return result;
  };
}

// The batch plans on the files themselves: names ending in "/" are made as
// folders, every other name as a file.
class DropBatch : public testing::Test {
 protected:
  std::string P(const std::string& name) {
    const std::string path = folder_.PathOf(name);
    if (name.ends_with('/')) {
      std::filesystem::create_directories(path);
    } else {
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      test::WriteFile(path, {});
    }
    return path;
  }
  void Drop(const std::vector<std::string>& names, bool overwrite = false) {
    DropWith(names, {.Overwrite = overwrite});
  }
  void DropWith(const std::vector<std::string>& names, const TWindowSettings& settings) {
    ProcessDroppedFiles(names, settings, LoggingJob(log_), view_);
  }
  test::TTempFolder folder_;
  TLog log_;
  TLoggingView view_{log_};
};

TEST_F(DropBatch, StartUpShowsTheInstructionAndTheReadyText) {
  ShowStartUpText(view_, TWindowLanguage::wlJapanese);
  ShowStartUpText(view_, TWindowLanguage::wlEnglish);
  EXPECT_EQ(
      log_,
      (TLog{"memo ここに対象のファイルをドロップして下さい。元のファイル名 ＋ _Ex.jpg のファイル名で作成されます。",
            "status 準備完了！", "memo Drop the files here. Each is written as its name + _Ex.jpg.", "status Ready."}));
}

TEST_F(DropBatch, OneFileShowsProgressBeforeTheJobThenItsNameAndTheCount) {
  const std::string photo = P("photos/IMG_0001.JPG");
  Drop({photo});
  EXPECT_EQ(log_, (TLog{"clear", "status  処理中...   1 /   1 件目", "repaint", "job " + photo, "memo IMG_0001_Ex.jpg",
                        "status    1 件の画像を処理しました。"}));
}

// A folder stands for its JPEG files, below it too, in path order, counted
// in the progress and the closing count; its other files are left alone.
TEST_F(DropBatch, AFolderIsCleanedAsItsJpegFilesAndCounted) {
  const std::string a = P("a.jpg");
  P("photos/");
  const std::string inner = P("photos/2024/IMG_2.JPEG");
  const std::string first = P("photos/IMG_1.jpg");
  P("photos/notes.txt");
  Drop({folder_.PathOf("photos"), a});
  EXPECT_EQ(log_, (TLog{"clear", "status  処理中...   1 /   3 件目", "repaint", "job " + inner, "memo IMG_2_Ex.jpeg",
                        "status  処理中...   2 /   3 件目", "repaint", "job " + first, "memo IMG_1_Ex.jpg",
                        "status  処理中...   3 /   3 件目", "repaint", "job " + a, "memo a_Ex.jpg",
                        "status    3 件の画像を処理しました。"}));
}

TEST_F(DropBatch, AMissingNameIsPassedOverWithoutAWord) {
  const std::string a = P("a.jpg");
  Drop({folder_.PathOf("missing.jpg"), a});
  EXPECT_EQ(log_, (TLog{"clear", "status  処理中...   1 /   2 件目", "repaint", "status  処理中...   2 /   2 件目",
                        "repaint", "job " + a, "memo a_Ex.jpg", "status    1 件の画像を処理しました。"}));
}

TEST_F(DropBatch, AFailedFileDoesNotStopTheBatchAndIsNamedInOneBoxAfterTheClosingCount) {
  const std::string a = P("a.jpg");
  const std::string bad = P("bad.jpg");
  const std::string c = P("c.jpg");
  Drop({a, bad, c});
  EXPECT_EQ(log_, (TLog{"clear", "status  処理中...   1 /   3 件目", "repaint", "job " + a, "memo a_Ex.jpg",
                        "status  処理中...   2 /   3 件目", "repaint", "job " + bad, "status  処理中...   3 /   3 件目",
                        "repaint", "job " + c, "memo c_Ex.jpg", "status    2 件の画像を処理しました。",
                        "box " + bad + ": Cannot read " + bad + "."}));
}

// The box's text is one message: the full stop goes after its last line only.
TEST_F(DropBatch, EveryFailedFileHasALineOfTheOneBoxInTheOrderDropped) {
  const std::string bad1 = P("bad1.jpg");
  const std::string bad2 = P("bad2.jpg");
  Drop({bad1, folder_.PathOf("missing.jpg"), P("b.jpg"), bad2 + "\r\nignored"});
  EXPECT_EQ(log_.end()[-2], "status    1 件の画像を処理しました。");
  EXPECT_EQ(log_.back(), "box " + bad1 + ": Cannot read " + bad1 + "\n" + bad2 + ": Cannot read " + bad2 + ".");
}

// The rules of a planned batch hold for the window too: the output of an
// earlier run dropped beside its photo is no source but replaced by the new
// output, a file named twice is cleaned once, and a read-only photo is not
// written over (the system the window was made for refuses that as well).
TEST_F(DropBatch, AnEarlierOutputIsReplacedAndAReadOnlyPhotoIsListedAsFailed) {
  const std::string y = P("y.jpg");
  const std::string yEx = P("y_Ex.jpg");
  Drop({y, yEx, yEx});
  EXPECT_EQ(log_, (TLog{"clear", "status  処理中...   1 /   3 件目", "repaint", "job " + y, "memo y_Ex.jpg",
                        "status  処理中...   2 /   3 件目", "repaint", "status  処理中...   3 /   3 件目", "repaint",
                        "status    1 件の画像を処理しました。"}));

  log_.clear();
  const std::string readOnly = P("ro.jpg");
  namespace fs = std::filesystem;
  fs::permissions(Utf8Path(readOnly), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Windows removes no read-only file with its folder.
  TScopeGuard writable(
      [&readOnly] { fs::permissions(Utf8Path(readOnly), fs::perms::owner_write, fs::perm_options::add); });
  Drop({readOnly}, true);
  EXPECT_EQ(log_.back(), "box " + readOnly + ": 読み取り専用のファイルのため、上書きしませんでした。.");
  EXPECT_EQ(std::count_if(log_.begin(), log_.end(), [](const std::string& line) { return line.starts_with("job"); }),
            0);
}

TEST_F(DropBatch, OverwriteReachesTheJobAndTheMemoShowsTheSourceName) {
  const std::string photo = P("photos/IMG.JPG");
  Drop({photo}, true);
  EXPECT_EQ(log_[3], "job " + photo + " (overwrite)");
  EXPECT_EQ(log_[4], "memo IMG.JPG");
}

TEST_F(DropBatch, ANameIsCutAtItsFirstLineBreak) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows allows no control character in a file name";
#endif
  P("a.jpg");
  P("\r\nc.jpg");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder_.Path());
  TScopeGuard back([&] { std::filesystem::current_path(before); });
  Drop({"a.jpg\r\nb.jpg\r\n", "\r\nc.jpg"});
  EXPECT_EQ(log_[3], "job a.jpg");
  EXPECT_EQ(log_[7], "job \r\nc.jpg");
}

TEST_F(DropBatch, AnEmptyDropClearsTheMemoAndCountsNothing) {
  Drop({});
  EXPECT_EQ(log_, (TLog{"clear", "status    0 件の画像を処理しました。"}));
}

// Outputs that keep personal data are listed once the batch is over; the
// user's answer decides whether they are cleaned again, in place, with
// everything removed. Nothing is asked when nothing is left (the tests above).
TEST_F(DropBatch, OutputsThatStillCarryDataAreListedInOneBoxAfterTheBatch) {
  const std::string a = P("a.jpg");
  const std::string left = P("left.jpg");
  const std::string leftEx = folder_.PathOf("left_Ex.jpg");
  for (const bool remove : {false, true}) {
    SCOPED_TRACE(remove ? "remove everything" : "keep them");
    log_.clear();
    view_.RemoveAnswer = remove;
    Drop({a, left});
    TLog expected = {"clear",
                     "status  処理中...   1 /   2 件目",
                     "repaint",
                     "job " + a,
                     "memo a_Ex.jpg",
                     "status  処理中...   2 /   2 件目",
                     "repaint",
                     "job " + left,
                     "memo left_Ex.jpg",
                     "status    2 件の画像を処理しました。",
                     "ask 次のファイルには個人の情報がまだ残っています。\n\n" + leftEx +
                         ": 位置 (XMP)、テキスト (コメント)\n\nこれらのファイルからすべて削除しますか？ "
                         "[すべて削除する|このまま残す]"};
    if (remove) expected.push_back("job " + leftEx + " (overwrite) (all)");
    EXPECT_EQ(log_, expected);
  }
}

TEST_F(DropBatch, TheSettingsReachTheJobAndAFailedRemovalIsNamed) {
  const std::string stuck = P("stuck_left.jpg");
  view_.RemoveAnswer = true;
  DropWith({P("left.jpg")}, {.KeepOrientation = false, .Language = TWindowLanguage::wlEnglish});
  EXPECT_EQ(log_[3], "job " + folder_.PathOf("left.jpg") + " (no orientation)");
  EXPECT_EQ(log_[6], "ask These files still carry personal data:\n\n" + folder_.PathOf("left_Ex.jpg") +
                         ": location (XMP), text (comment)\n\nRemove everything from these files? "
                         "[Remove everything|Keep them as they are]");
  EXPECT_EQ(log_.back(), "job " + folder_.PathOf("left_Ex.jpg") + " (overwrite) (all) (no orientation)");

  // A file whose removal fails is named in an error box after the question.
  log_.clear();
  DropWith({stuck}, {.Overwrite = true});
  EXPECT_EQ(log_.end()[-2], "job " + stuck + " (overwrite) (all)");
  EXPECT_EQ(log_.back(), "box " + stuck + ": Cannot read " + stuck + ".");
}

TEST(BatchTexts, NumbersTakeThreePlacesAtLeast) {
  constexpr TWindowLanguage ja = TWindowLanguage::wlJapanese;
  constexpr TWindowLanguage en = TWindowLanguage::wlEnglish;
  EXPECT_EQ(ProgressText(ja, 7, 12), " 処理中...   7 /  12 件目");
  EXPECT_EQ(ProgressText(ja, 999, 1000), " 処理中... 999 / 1000 件目");
  EXPECT_EQ(ClosingText(ja, 0), "   0 件の画像を処理しました。");
  EXPECT_EQ(ClosingText(ja, 12345), " 12345 件の画像を処理しました。");
  EXPECT_EQ(ProgressText(en, 7, 12), " Cleaning   7 /  12");
  EXPECT_EQ(ClosingText(en, 1), "   1 photo cleaned.");
  EXPECT_EQ(ClosingText(en, 12345), " 12345 photos cleaned.");
}

// Every class a scan can find has its name in both languages; the parts
// named by a word are put into Japanese, the formats' names stay.
TEST(BatchTexts, ALeftLineNamesEachClassWithItsPartsInTheWindowsLanguage) {
  TLeftOutput output{"x_Ex.jpg", {}};
  for (const TLeakClass leakClass : AllLeakClasses) output.Left.Findings.push_back({leakClass, "IPTC", "n", "v"});
  output.Left.Findings.push_back({TLeakClass::lcText, "trailer", "", "t"});
  output.Left.Findings.push_back({TLeakClass::lcPerson, "MPF image 2 Exif", "Artist", "a"});
  EXPECT_EQ(LeftLine(TWindowLanguage::wlEnglish, output),
            "x_Ex.jpg: location (IPTC), person (IPTC, MPF image 2 Exif), device (IPTC), time (IPTC), identifier "
            "(IPTC), picture (IPTC), text (IPTC, trailer)");
  EXPECT_EQ(LeftLine(TWindowLanguage::wlJapanese, output),
            "x_Ex.jpg: 位置 (IPTC)、人物 (IPTC, MPF image 2 Exif)、機器 (IPTC)、日時 (IPTC)、識別子 (IPTC)、画像 "
            "(IPTC)、テキスト (IPTC, 末尾のデータ)");
}

TEST(BatchTexts, ErrorBoxAddsAFullStopAfterACharacterThatSortsAfterIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"Stream read error", "Stream read error."},
      {"Already ends.", "Already ends."},
      {"Ends in a bracket)", "Ends in a bracket)"},
      {"Ends in a digit 7", "Ends in a digit 7."},
      {"Asks?", "Asks?."},
      {"Calls!", "Calls!"},
      {"ブラウザーを起動できません。", "ブラウザーを起動できません。."},
      {"", ""},
  };
  for (const auto& [message, shown] : cases) EXPECT_EQ(ErrorBoxText(message), shown) << message;
}

}  // namespace
}  // namespace vorlanth
