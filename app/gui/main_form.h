#pragma once

#include <string>
#include <vector>

#include "app/gui/demo_form.h"
#include "app/gui/desktop.h"
#include "app/job/drop_batch.h"
#include "app/job/file_job.h"
#include "app/job/window_settings.h"
#include "app/settings/ex_ini_file.h"
#include "app/settings/string_holder.h"

class QAction;
class QCheckBox;
class QContextMenuEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QPaintEvent;
class QPlainTextEdit;
class QStatusBar;
class QToolButton;

namespace vorlanth {

// The program's only window: files dropped anywhere on it are cleaned with
// the job, one after the other; the memo lists the files written, the
// status bar shows progress and the closing count, one error box after
// the batch lists the files that failed and one box the outputs that still
// carry personal data. Its texts are in the user's language; its choices
// (overwrite, complete removal, orientation) are kept in the user's
// settings file, the last two in the window's menu (its context menu: the
// title bar's menu belongs to the window manager).
class TMainForm : public TDemoForm, private IBatchView {
 public:
  // desktop opens the support page and shows the error boxes; it must
  // outlive the window.
  TMainForm(TFileJobWithOptions job, IDesktop& desktop, QWidget* parent = nullptr);

  // Cleans names as if they had been dropped, once the window has first
  // been drawn, so that the batch's progress can be seen: the files that the
  // program was started with ("Open with" in a file manager).
  void CleanWhenShown(std::vector<std::string> names);

  QPlainTextEdit* Memo1() const { return FMemo1; }
  QCheckBox* OvCheck1() const { return FOvCheck1; }
  QToolButton* SpeedButton1() const { return FSpeedButton1; }
  QStatusBar* StatusBar1() const { return FStatusBar1; }
  const TExIniFile& IniSet1() const { return FIniSet1; }
  const TStringHolder& StringHolder1() const { return FStringHolder1; }
  const TWindowSettings& Settings() const { return FSettings; }
  QAction* RemoveEverythingItem() const { return FRemoveEverythingItem; }
  QAction* KeepOrientationItem() const { return FKeepOrientationItem; }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void CreateControls();
  void FormCreate();
  // Runs the batch once the event that brought the names has been handled,
  // so a file manager is not held waiting for its end, nor for an error box.
  void QueueBatch(std::vector<std::string> names);
  void JvDragDrop1Drop(const std::vector<std::string>& names);
  void SpeedButton1Click();
  // Notes a changed choice in the settings file.
  void SaveSettings();
  const TWindowTexts& Texts() const { return WindowTexts(FSettings.Language); }

  void ClearMemo() override;
  void AddMemoLine(const std::string& line) override;
  void SetStatusText(const std::string& text) override;
  void RepaintStatus() override;
  void ShowErrorBox(const std::string& text) override;
  bool AskToRemoveEverything(const TLeftBox& box) override;

  TFileJobWithOptions FJob;
  IDesktop& FDesktop;
  std::vector<std::string> FNamesToCleanWhenShown;
  // Children of the window, which owns them.
  QPlainTextEdit* FMemo1 = nullptr;
  QToolButton* FSpeedButton1 = nullptr;
  QCheckBox* FOvCheck1 = nullptr;
  QStatusBar* FStatusBar1 = nullptr;
  QAction* FRemoveEverythingItem = nullptr;
  QAction* FKeepOrientationItem = nullptr;
  TStringHolder FStringHolder1;
  TExIniFile FIniSet1;
  TWindowSettings FSettings;
};

}  // namespace vorlanth
