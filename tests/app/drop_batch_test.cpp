#include "app/job/drop_batch.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/job/batch_texts.h"
#include "app/job/output_name.h"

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

 private:
  TLog& FLog;
};

// Names ending in "/" stand for folders, names holding "bad" for files that
// fail; every other name is cleaned.
TFileJob LoggingJob(TLog& log) {
  return [&log](const std::string& fileName, bool overwrite) -> TFileResult {
    log.push_back("job " + fileName + (overwrite ? " (overwrite)" : ""));
    if (fileName.ends_with('/')) return {};
    if (fileName.find("bad") != std::string::npos) throw std::runtime_error("Cannot read " + fileName);
    return {TFileOutcome::foCleaned, OutputFileName(fileName, overwrite)};
  };
}

class DropBatch : public testing::Test {
 protected:
  void Drop(const std::vector<std::string>& names, bool overwrite = false) {
    ProcessDroppedFiles(names, overwrite, LoggingJob(log_), view_);
  }
  TLog log_;
  TLoggingView view_{log_};
};

TEST_F(DropBatch, StartUpShowsTheInstructionAndTheReadyText) {
  ShowStartUpText(view_);
  EXPECT_EQ(
      log_,
      (TLog{"memo ここに対象のファイルをドロップして下さい。元のファイル名 ＋ _Ex.jpg のファイル名で作成されます。",
            "status 準備完了！"}));
}

TEST_F(DropBatch, OneFileShowsProgressBeforeTheJobThenItsNameAndTheCount) {
  Drop({"/home/user/photos/IMG_0001.JPG"});
  EXPECT_EQ(log_, (TLog{"clear", "status  処理中...   1 /   1 件目", "repaint", "job /home/user/photos/IMG_0001.JPG",
                        "memo IMG_0001_Ex.jpg", "status    1 件の画像を処理しました。"}));
}

TEST_F(DropBatch, AFolderCountsInTheProgressButNotInTheMemoOrTheClosingCount) {
  Drop({"photos/", "a.jpg", "b_Ex.jpg"});
  EXPECT_EQ(log_, (TLog{"clear", "status  処理中...   1 /   3 件目", "repaint", "job photos/",
                        "status  処理中...   2 /   3 件目", "repaint", "job a.jpg", "memo a_Ex.jpg",
                        "status  処理中...   3 /   3 件目", "repaint", "job b_Ex.jpg", "memo b_Ex.jpg",
                        "status    2 件の画像を処理しました。"}));
}

TEST_F(DropBatch, AFailedFileDoesNotStopTheBatchAndIsNamedInOneBoxAfterTheClosingCount) {
  Drop({"a.jpg", "bad.jpg", "c.jpg"});
  EXPECT_EQ(log_, (TLog{"clear", "status  処理中...   1 /   3 件目", "repaint", "job a.jpg", "memo a_Ex.jpg",
                        "status  処理中...   2 /   3 件目", "repaint", "job bad.jpg",
                        "status  処理中...   3 /   3 件目", "repaint", "job c.jpg", "memo c_Ex.jpg",
                        "status    2 件の画像を処理しました。", "box bad.jpg: Cannot read bad.jpg."}));
}

// The box's text is one message: the full stop goes after its last line only.
TEST_F(DropBatch, EveryFailedFileHasALineOfTheOneBoxInTheOrderDropped) {
  Drop({"bad1.jpg", "photos/", "b.jpg", "bad2.jpg\r\nignored"});
  EXPECT_EQ(log_.end()[-2], "status    1 件の画像を処理しました。");
  EXPECT_EQ(log_.back(), "box bad1.jpg: Cannot read bad1.jpg\nbad2.jpg: Cannot read bad2.jpg.");
}

TEST_F(DropBatch, OverwriteReachesTheJobAndTheMemoShowsTheSourceName) {
  Drop({"photos/IMG.JPG"}, true);
  EXPECT_EQ(log_[3], "job photos/IMG.JPG (overwrite)");
  EXPECT_EQ(log_[4], "memo IMG.JPG");
}

TEST_F(DropBatch, ANameIsCutAtItsFirstLineBreak) {
  Drop({"a.jpg\r\nb.jpg\r\n", "\r\nc.jpg"});
  EXPECT_EQ(log_[3], "job a.jpg");
  EXPECT_EQ(log_[7], "job \r\nc.jpg");
}

TEST_F(DropBatch, AnEmptyDropClearsTheMemoAndCountsNothing) {
  Drop({});
  EXPECT_EQ(log_, (TLog{"clear", "status    0 件の画像を処理しました。"}));
}

TEST(BatchTexts, NumbersTakeThreePlacesAtLeast) {
  EXPECT_EQ(ProgressText(7, 12), " 処理中...   7 /  12 件目");
  EXPECT_EQ(ProgressText(999, 1000), " 処理中... 999 / 1000 件目");
  EXPECT_EQ(ClosingText(0), "   0 件の画像を処理しました。");
  EXPECT_EQ(ClosingText(12345), " 12345 件の画像を処理しました。");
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
