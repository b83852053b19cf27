#pragma once

#include <string>
#include <vector>

#include "app/job/drop_batch.h"
#include "app/job/file_job.h"
#include "app/job/window_settings.h"
#include "app/settings/ex_ini_file.h"
#include "app/settings/string_holder.h"
#include "app/win32/desktop.h"
#include "app/win32/win32_handles.h"

namespace vorlanth {

inline constexpr const wchar_t* kMainFormClassName = L"TMainForm";
// The support button's command, which its panel passes on to the window.
inline constexpr int kSupportButtonCommand = 1;
// The window's own items of its system menu: the system keeps the four low
// bits of a system command for itself, and its own commands start at 0xF000.
inline constexpr UINT kRemoveEverythingItem = 0x0010;
inline constexpr UINT kKeepOrientationItem = 0x0020;
// The program's icon in the program file's resources.
inline constexpr int kProgramIconResource = 1;

// The program's only window, made with the Windows API: files dropped
// anywhere on it are cleaned with the job, one after the other; the memo
// lists the files written, the status bar shows progress and the closing
// count, one error box after the batch lists the files that failed and one
// box the outputs that still carry personal data. Its controls, their
// places and texts are those of every window of the program
// (app/job/main_form_layout.h, window_texts.h), in the user's language; its
// choices (overwrite, and in its system menu complete removal and
// orientation) are kept in the user's settings file.
class TMainForm : private IBatchView {
 public:
  // desktop opens the support page and shows the error boxes; it must
  // outlive the window. The window is made hidden; Show shows it.
  TMainForm(TFileJobWithOptions job, IDesktop& desktop);
  ~TMainForm() override = default;
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // Shows the window and paints it with all its controls.
  void Show();
  // Cleans names as if they had been dropped, once the window has been
  // painted, so that the batch's progress can be seen: the files that the
  // program was started with ("Open with" in the shell).
  void CleanWhenShown(std::vector<std::string> names);

  // The window while it exists; null once it has been closed.
  HWND Handle() const { return FWindow.get(); }
  HWND MainPanel1() const { return FMainPanel1; }
  HWND Memo1() const { return FMemo1; }
  HWND Panel1() const { return FPanel1; }
  HWND SpeedButton1() const { return FSpeedButton1; }
  HWND OvCheck1() const { return FOvCheck1; }
  HWND StatusBar1() const { return FStatusBar1; }
  HWND Hints() const { return FHints; }
  const TExIniFile& IniSet1() const { return FIniSet1; }
  const TStringHolder& StringHolder1() const { return FStringHolder1; }
  const TWindowSettings& Settings() const { return FSettings; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  void CreateWindowAndControls();
  void CreateSpeedButton1();
  void FormCreate();
  void JvDragDrop1Drop(const std::vector<std::string>& names);
  void SpeedButton1Click();
  void AddSystemMenuItems();
  // Takes a choice of the system menu or the check box, notes it in the
  // settings file and shows it.
  void ToggleChoice(UINT item);
  void OvCheck1Click();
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
  TOwnedFont FFont;
  TOwnedFont FHintFont;
  TOwnedImageList FSupportPictures;
  // Children of the window, which destroys them with itself.
  HWND FMainPanel1 = nullptr;
  HWND FMemo1 = nullptr;
  HWND FPanel1 = nullptr;
  HWND FSpeedButton1 = nullptr;
  HWND FOvCheck1 = nullptr;
  HWND FStatusBar1 = nullptr;
  HWND FHints = nullptr;
  TStringHolder FStringHolder1;
  TExIniFile FIniSet1;
  TWindowSettings FSettings;
  // Declared last, so destroyed first, while all that its controls use
  // still exists.
  TOwnedWindow FWindow;
};

}  // namespace vorlanth
