#include "app/win32/main_form.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/job/batch_texts.h"
#include "app/job/font_fitting.h"
#include "app/job/one_line_texts.h"
#include "app/job/process_file.h"
#include "app/job/window_texts.h"
#include "app/settings/known_folders.h"
#include "app/win32/fitting_font.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/jpeg_image_ex.h"
#include "metadata/scan/leak_scan.h"
#include "platform/file_stream.h"
#include "platform/utf8_path.h"
#include "tests/support/front_end_files.h"
#include "tests/support/temp_folder.h"
#include "tests/win32/window_probe.h"

namespace vorlanth {
namespace {

using TLines = std::vector<std::string>;

class TFakeDesktop : public IDesktop {
 public:
  struct TBox {
    HWND Owner;
    std::string Caption;
    std::string Text;
    // The status bar's text of the window the box stands over, as it opens.
    std::string StatusOfItsWindow;
  };
  bool OpenResult = true;
  std::vector<std::pair<HWND, std::string>> Opened;
  std::vector<TBox> Boxes;

  // The question boxes, each with its buttons' captions after its text, and
  // the answer each gets: the first button, or the second.
  std::vector<std::string> Questions;
  bool Answer = false;

  bool Ask(HWND, const std::string& caption, const std::string& text, const std::string& yes,
           const std::string& no) override {
    Questions.push_back(caption + ": " + text + " [" + yes + "|" + no + "]");
    return Answer;
  }
  bool OpenUrl(HWND owner, const std::string& url) override {
    Opened.emplace_back(owner, url);
    return OpenResult;
  }
  void ShowError(HWND owner, const std::string& caption, const std::string& text) override {
    const HWND statusBar = FindWindowExW(owner, nullptr, STATUSCLASSNAMEW, nullptr);
    Boxes.push_back({owner, caption, text, statusBar != nullptr ? test::StatusText(statusBar) : std::string()});
  }
};

// The window over the test's own cleaning job, shown unless asked not to
// be. At the start of each file's job, the status text and the last text
// that the status bar was painted with are noted.
class TWindow {
 public:
  TFakeDesktop Desktop;
  TLines StatusAtEachFile;
  TLines PaintedAtEachFile;
  TMainForm Form{[this](const std::string& fileName, bool overwrite, const TJobOptions& options) {
                   StatusAtEachFile.push_back(test::StatusText(Form.StatusBar1()));
                   PaintedAtEachFile.push_back(FPainted.empty() ? std::string() : FPainted.back());
                   return ProcessFileWith(fileName, overwrite, options);
                 },
                 Desktop};

  explicit TWindow(bool shown = true) {
    SetWindowSubclass(Form.StatusBar1(), NotePaint, 0, reinterpret_cast<DWORD_PTR>(&FPainted));
    if (shown) Show();
  }
  void Show() {
    Form.Show();
    test::HandleWaitingMessages();
  }
  ~TWindow() { RemoveWindowSubclass(Form.StatusBar1(), NotePaint, 0); }
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  TLines MemoLines() const { return test::MemoLines(Form.Memo1()); }
  std::string Status() const { return test::StatusText(Form.StatusBar1()); }
  void Drop(const std::vector<std::string>& names) const { test::DropFiles(Form.Handle(), names); }

 private:
  // The status bar's text whenever it is painted.
  static LRESULT CALLBACK NotePaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR painted) {
    if (message == WM_PAINT) reinterpret_cast<TLines*>(painted)->push_back(test::StatusText(window));
    return DefSubclassProc(window, message, wParam, lParam);
  }
  TLines FPainted;
};

constexpr TWindowLanguage kJa = TWindowLanguage::wlJapanese;
// The Japanese window's line for a file that is no JPEG, with the box's full stop.
constexpr const char* kNotAJpegInJapanese = ": JPEG ファイルではありません。.";

// The settings file of the window, in the user's application-data folder.
std::string SettingsFile() { return UserSettingsFolder() + "\\vorlanth_win32_tests.ini"; }

// Each test's window starts with no settings file, with the defaults, and
// speaks Japanese, the language of Wine's Japanese locale the tests run in.
class Win32MainForm : public testing::Test {
 protected:
  void SetUp() override { std::filesystem::remove(Utf8Path(SettingsFile())); }
  void TearDown() override { std::filesystem::remove(Utf8Path(SettingsFile())); }
};

TEST_F(Win32MainForm, StartsWithTheInstructionAndTheReadyText) {
  TWindow window;
  EXPECT_EQ(window.MemoLines(),
            TLines{"ここに対象のファイルをドロップして下さい。元のファイル名 ＋ _Ex.jpg のファイル名で作成されます。"});
  EXPECT_EQ(window.Status(), "準備完了！");
  EXPECT_EQ(test::WindowText(window.Form.Handle()), "Exif Vorlanth 2号");
  EXPECT_EQ(SendMessageW(window.Form.OvCheck1(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // The settings file is looked for in the user's application-data folder,
  // named like the program.
  EXPECT_EQ(window.Form.IniSet1().FileName(), "vorlanth_win32_tests.ini");
  EXPECT_EQ(window.Form.IniSet1().IniFile().FileName(), SettingsFile());
  EXPECT_TRUE(window.Form.StringHolder1().Strings().empty());
}

TEST_F(Win32MainForm, KeepsTheLayoutOfItsFormWhenShown) {
  TWindow window;
  const TMainForm& form = window.Form;
  EXPECT_EQ(test::ClassName(form.Handle()), "TMainForm");
  RECT client{};
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(client.right, 165);
  EXPECT_EQ(client.bottom, 215);
  // A fixed dialog frame: no resizing, no minimise or maximise button.
  const LONG_PTR style = GetWindowLongPtrW(form.Handle(), GWL_STYLE);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
  const LONG_PTR exStyle = GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE);
  EXPECT_NE(exStyle & WS_EX_DLGMODALFRAME, 0);
  EXPECT_NE(exStyle & WS_EX_ACCEPTFILES, 0);
  // Centred on the screen's work area.
  RECT outer{};
  RECT work{};
  GetWindowRect(form.Handle(), &outer);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_NEAR((outer.left + outer.right) / 2.0, (work.left + work.right) / 2.0, 1.0);
  EXPECT_NEAR((outer.top + outer.bottom) / 2.0, (work.top + work.bottom) / 2.0, 1.0);

  struct TControl {
    HWND Control;
    HWND Parent;
    const char* ClassName;
    TControlPlace Place;
  };
  for (const TControl& c : {
           TControl{form.Panel1(), form.Handle(), "TPanel", {0, 0, 165, 25}},
           TControl{form.SpeedButton1(), form.Panel1(), "ToolbarWindow32", {141, 2, 23, 22}},
           TControl{form.OvCheck1(), form.Panel1(), "Button", {3, 4, 134, 17}},
           TControl{form.MainPanel1(), form.Handle(), "TPanel", {0, 25, 165, 171}},
           TControl{form.Memo1(), form.MainPanel1(), "Edit", {1, 1, 163, 169}},
           TControl{form.StatusBar1(), form.Handle(), "msctls_statusbar32", {0, 196, 165, 19}},
       }) {
    EXPECT_EQ(GetParent(c.Control), c.Parent) << c.ClassName;
    EXPECT_EQ(test::ClassName(c.Control), c.ClassName);
    const TControlPlace place = test::PlaceInParent(c.Control);
    EXPECT_EQ(std::tie(place.Left, place.Top, place.Width, place.Height),
              std::tie(c.Place.Left, c.Place.Top, c.Place.Width, c.Place.Height))
        << c.ClassName;
  }

  EXPECT_EQ(test::WindowText(form.OvCheck1()), "ファイルを上書します。");
  EXPECT_EQ(GetWindowLongPtrW(form.OvCheck1(), GWL_STYLE) & BS_TYPEMASK, BS_AUTOCHECKBOX);
  EXPECT_NE(GetWindowLongPtrW(form.Memo1(), GWL_STYLE) & ES_MULTILINE, 0);
  EXPECT_NE(GetWindowLongPtrW(form.Memo1(), GWL_STYLE) & WS_VSCROLL, 0);
  EXPECT_TRUE(SendMessageW(form.StatusBar1(), SB_ISSIMPLE, 0, 0));

  // The support button: one button filling its bar, with a 16 x 16 picture.
  EXPECT_EQ(SendMessageW(form.SpeedButton1(), TB_BUTTONCOUNT, 0, 0), 1);
  RECT button{};
  SendMessageW(form.SpeedButton1(), TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&button));
  EXPECT_EQ(button.right - button.left, 23);
  EXPECT_EQ(button.bottom - button.top, 22);
  int pictureWidth = 0;
  int pictureHeight = 0;
  ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(SendMessageW(form.SpeedButton1(), TB_GETIMAGELIST, 0, 0)),
                        &pictureWidth, &pictureHeight);
  EXPECT_EQ(pictureWidth, 16);
  EXPECT_EQ(pictureHeight, 16);
}

TEST_F(Win32MainForm, EveryHintIsShownByTheHintWindow) {
  TWindow window;
  const TMainForm& form = window.Form;
  EXPECT_EQ(test::ClassName(form.Hints()), "tooltips_class32");
  EXPECT_EQ(SendMessageW(form.Hints(), TTM_GETTOOLCOUNT, 0, 0), 3);
  EXPECT_EQ(test::HintOf(form.Hints(), form.Memo1()), "ここにJpg ファイルをドロップして下さい。");
  EXPECT_EQ(test::HintOf(form.Hints(), form.SpeedButton1()), "サポート用掲示板を開きます。");
  EXPECT_EQ(test::HintOf(form.Hints(), form.OvCheck1()), "ここにチェックを入れると元のファイルに上書します。");
  const LOGFONTW hintFont = test::FontOf(form.Hints());
  EXPECT_EQ(Utf8Text(hintFont.lfFaceName), "MS UI Gothic");
  EXPECT_EQ(hintFont.lfHeight, -12);
}

// A hint placed partly beyond the screen's work area, as near a screen's
// edge the system would place it, is moved back inside it whole.
TEST_F(Win32MainForm, HintsStayInsideTheWorkArea) {
  TWindow window;
  const HWND hints = window.Form.Hints();
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const POINT corners[] = {{work.right - 20, work.bottom - 5}, {work.left - 30, work.top - 10}};
  for (const POINT& corner : corners) {
    SetWindowPos(hints, nullptr, corner.x, corner.y, 120, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT shown{};
    GetWindowRect(hints, &shown);
    EXPECT_EQ(shown.right - shown.left, 120) << corner.x;
    EXPECT_GE(shown.left, work.left) << corner.x;
    EXPECT_GE(shown.top, work.top) << corner.x;
    EXPECT_LE(shown.right, work.right) << corner.x;
    EXPECT_LE(shown.bottom, work.bottom) << corner.x;
  }
}

// The system under Wine reports a major version above 5. Its font is no
// larger than 9 points, and smaller where a text would not fit at 9.
TEST_F(Win32MainForm, ControlsAreDrawnInTheSystemsFont) {
  TWindow window;
  const TMainForm& form = window.Form;
  const HDC screen = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  for (const HWND control : {form.Memo1(), form.OvCheck1(), form.StatusBar1()}) {
    const LOGFONTW font = test::FontOf(control);
    EXPECT_EQ(Utf8Text(font.lfFaceName), "Segoe UI") << test::ClassName(control);
    EXPECT_LE(-font.lfHeight, MulDiv(9, pixelsPerInch, 72)) << test::ClassName(control);
    EXPECT_GE(-font.lfHeight, kSmallestFontPixels) << test::ClassName(control);
    EXPECT_EQ(font.lfHeight, test::FontOf(form.Memo1()).lfHeight) << test::ClassName(control);
    EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET) << test::ClassName(control);
  }
}

// Every text of a one-line control, measured in the control's own font,
// stands whole inside the control, in both languages.
TEST_F(Win32MainForm, EveryOneLineTextFitsItsControl) {
  for (const TWindowLanguage language : {kJa, TWindowLanguage::wlEnglish}) {
    SCOPED_TRACE(language == kJa ? "Japanese" : "English");
    if (language != kJa) test::WriteFile(SettingsFile(), test::BytesOf("[Window]\nLanguage=en\n"));
    TWindow window;
    const TMainForm& form = window.Form;
    for (const TOneLineText& line : OneLineTexts(language)) {
      const bool check = line.Control == TOneLineControl::olOverwriteCheck;
      const HWND control = check ? form.OvCheck1() : form.StatusBar1();
      const test::TDrawnText extent = test::ExtentIn(control, line.Text);
      const TControlPlace place = test::PlaceInParent(control);
      const int room = check ? place.Width - extent.CheckBoxCaptionOffset : place.Width - 2 * kStatusTextInset;
      EXPECT_LE(extent.Width, room) << line.Text;
      EXPECT_LE(extent.Height, place.Height) << line.Text;
      if (check) {
        EXPECT_EQ(test::WindowText(control), line.Text);
        // The control's own view of the room its caption needs.
        SIZE ideal{};
        SendMessageW(control, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
        EXPECT_LE(ideal.cx, place.Width) << line.Text;
        std::printf("%s: %s at %ld pixels, \"%s\" %d of %d pixels, ideal %ld\n", language == kJa ? "ja" : "en",
                    Utf8Text(test::FontOf(control).lfFaceName).c_str(), -test::FontOf(control).lfHeight,
                    line.Text.c_str(), extent.Width, room, ideal.cx);
      }
    }
  }
}

TEST_F(Win32MainForm, DropOfOneFileWritesItAndCountsIt) {
  test::TTempFolder folder;
  test::WriteJpegFile(folder.PathOf("IMG_0001.JPG"));
  TWindow window;
  window.Drop({folder.PathOf("IMG_0001.JPG")});
  EXPECT_EQ(window.StatusAtEachFile, TLines{" 処理中...   1 /   1 件目"});
  EXPECT_EQ(window.Status(), "   1 件の画像を処理しました。");
  EXPECT_EQ(window.MemoLines(), TLines{"IMG_0001_Ex.jpg"});
  EXPECT_EQ(folder.Names(), (TLines{"IMG_0001.JPG", "IMG_0001_Ex.jpg"}));
}

// A folder stands for its JPEG files, below it too; a name that does not
// exist is passed over without a word.
TEST_F(Win32MainForm, DropOfAFolderCleansItsPhotosAndCountsThem) {
  test::TTempFolder folder;
  std::filesystem::create_directories(folder.Path() / "sub" / "deeper");
  test::WriteJpegFile(folder.PathOf("sub\\deeper\\c.jpg"));
  test::WriteNotesFile(folder.PathOf("sub\\notes.txt"));
  test::WriteJpegFile(folder.PathOf("a.jpg"));
  TWindow window;
  window.Drop({folder.PathOf("sub"), folder.PathOf("missing.jpg"), folder.PathOf("a.jpg")});
  EXPECT_EQ(window.StatusAtEachFile, (TLines{ProgressText(kJa, 1, 3), ProgressText(kJa, 3, 3)}));
  EXPECT_EQ(window.MemoLines(), (TLines{"c_Ex.jpg", "a_Ex.jpg"}));
  EXPECT_EQ(window.Status(), ClosingText(kJa, 2));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "sub" / "deeper" / "c_Ex.jpg"));
  EXPECT_TRUE(window.Desktop.Boxes.empty());
}

// The sample's XMP holds its GPS position, which the default cleaning
// keeps; the photo with Exif only keeps nothing and asks nothing.
TEST_F(Win32MainForm, OutputsThatStillCarryDataAreListedAndCleanedAgainWhenAsked) {
  for (const bool remove : {true, false}) {
    SCOPED_TRACE(remove);
    test::TTempFolder folder;
    test::WriteFile(folder.PathOf("gps.jpg"), test::ReadFile(test::SamplePath("gps_thumbnail_xmp.jpg")));
    test::WriteJpegFile(folder.PathOf("plain.jpg"));
    TWindow window;
    window.Desktop.Answer = remove;
    window.Drop({folder.PathOf("plain.jpg")});
    EXPECT_TRUE(window.Desktop.Questions.empty());
    window.Drop({folder.PathOf("gps.jpg"), folder.PathOf("plain.jpg")});
    ASSERT_EQ(window.Desktop.Questions.size(), 1u);
    const std::string& question = window.Desktop.Questions[0];
    EXPECT_TRUE(question.starts_with("Vorlanth: 次のファイルには個人の情報がまだ残っています。\n\n" +
                                     folder.PathOf("gps_Ex.jpg") + ": 位置 (XMP)"))
        << question;
    EXPECT_TRUE(question.ends_with("[すべて削除する|このまま残す]")) << question;
    EXPECT_EQ(question.find("plain_Ex.jpg"), std::string::npos);
    TFileStream output(folder.PathOf("gps_Ex.jpg"), TFileMode::fmOpenRead);
    EXPECT_EQ(ScanJPEGForLeaks(output).Clean(), remove);
  }
}

// The system menu's items and the check box live on in the settings file: a
// window opened later starts with them.
TEST_F(Win32MainForm, TheSystemMenusChoicesAreRememberedForTheNextWindow) {
  const auto checked = [](const TWindow& window, UINT item) {
    return (GetMenuState(GetSystemMenu(window.Form.Handle(), FALSE), item, MF_BYCOMMAND) & MF_CHECKED) != 0;
  };
  {
    TWindow window;
    EXPECT_FALSE(checked(window, kRemoveEverythingItem));
    EXPECT_TRUE(checked(window, kKeepOrientationItem));
    EXPECT_EQ(test::MenuItemText(GetSystemMenu(window.Form.Handle(), FALSE), kKeepOrientationItem), "画像の向きを残す");
    SendMessageW(window.Form.Handle(), WM_SYSCOMMAND, kRemoveEverythingItem, 0);
    SendMessageW(window.Form.Handle(), WM_SYSCOMMAND, kKeepOrientationItem, 0);
    SendMessageW(window.Form.OvCheck1(), BM_CLICK, 0, 0);
    EXPECT_TRUE(checked(window, kRemoveEverythingItem));
  }
  TWindow window;
  EXPECT_TRUE(checked(window, kRemoveEverythingItem));
  EXPECT_FALSE(checked(window, kKeepOrientationItem));
  EXPECT_EQ(SendMessageW(window.Form.OvCheck1(), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(window.Form.Settings(),
            (TWindowSettings{.Overwrite = true, .RemoveEverything = true, .KeepOrientation = false}));
}

// Wine's locale is Japanese; the settings file may force English.
TEST_F(Win32MainForm, SpeaksTheUsersLanguageOrTheOneTheSettingsForce) {
  test::WriteFile(SettingsFile(), test::BytesOf("[Window]\nLanguage=en\n"));
  TWindow window;
  const TWindowTexts& english = WindowTexts(TWindowLanguage::wlEnglish);
  EXPECT_EQ(test::WindowText(window.Form.Handle()), english.Caption);
  EXPECT_EQ(test::WindowText(window.Form.OvCheck1()), english.OverwriteCaption);
  EXPECT_EQ(test::HintOf(window.Form.Hints(), window.Form.Memo1()), english.MemoHint);
  EXPECT_EQ(window.Status(), english.ReadyText);
  EXPECT_EQ(test::MenuItemText(GetSystemMenu(window.Form.Handle(), FALSE), kRemoveEverythingItem),
            english.RemoveEverythingItem);
}

TEST_F(Win32MainForm, TheStatusBarIsPaintedWithTheProgressBeforeEachFile) {
  test::TTempFolder folder;
  test::WriteJpegFile(folder.PathOf("a.jpg"));
  test::WriteJpegFile(folder.PathOf("b.jpg"));
  TWindow window;
  window.Drop({folder.PathOf("a.jpg"), folder.PathOf("b.jpg")});
  EXPECT_EQ(window.PaintedAtEachFile, (TLines{ProgressText(kJa, 1, 2), ProgressText(kJa, 2, 2)}));
}

TEST_F(Win32MainForm, AFailedFileDoesNotStopTheBatchAndIsNamedInOneBoxAfterIt) {
  test::TTempFolder folder;
  test::WriteJpegFile(folder.PathOf("a.jpg"));
  test::WriteNotesFile(folder.PathOf("broken.jpg"));
  test::WriteJpegFile(folder.PathOf("c.jpg"));
  TWindow window;
  window.Drop({folder.PathOf("a.jpg"), folder.PathOf("broken.jpg"), folder.PathOf("c.jpg")});
  EXPECT_EQ(window.MemoLines(), (TLines{"a_Ex.jpg", "c_Ex.jpg"}));
  EXPECT_EQ(window.Status(), ClosingText(kJa, 2));
  ASSERT_EQ(window.Desktop.Boxes.size(), 1u);
  EXPECT_EQ(window.Desktop.Boxes[0].Owner, window.Form.Handle());
  EXPECT_EQ(window.Desktop.Boxes[0].Caption, "Vorlanth");
  EXPECT_EQ(window.Desktop.Boxes[0].Text, folder.PathOf("broken.jpg") + kNotAJpegInJapanese);
  EXPECT_EQ(window.Desktop.Boxes[0].StatusOfItsWindow, ClosingText(kJa, 2));
  EXPECT_EQ(folder.Names(), (TLines{"a.jpg", "a_Ex.jpg", "broken.jpg", "c.jpg", "c_Ex.jpg"}));

  // The window is ready for the next drop.
  window.Drop({folder.PathOf("c.jpg")});
  EXPECT_EQ(window.MemoLines(), TLines{"c_Ex.jpg"});
  EXPECT_EQ(window.Status(), ClosingText(kJa, 1));
  EXPECT_EQ(window.Desktop.Boxes.size(), 1u);
}

TEST_F(Win32MainForm, CleansTheFilesItWasStartedWithOnceShown) {
  test::TTempFolder folder;
  test::WriteJpegFile(folder.PathOf("a.jpg"));
  test::WriteNotesFile(folder.PathOf("broken.jpg"));
  test::WriteJpegFile(folder.PathOf("c.jpg"));
  TWindow window(false);
  window.Form.CleanWhenShown({folder.PathOf("a.jpg"), folder.PathOf("broken.jpg"), folder.PathOf("c.jpg")});
  test::HandleWaitingMessages();
  EXPECT_TRUE(window.StatusAtEachFile.empty());

  window.Show();
  ASSERT_EQ(window.Desktop.Boxes.size(), 1u);
  EXPECT_EQ(window.Desktop.Boxes[0].Text, folder.PathOf("broken.jpg") + kNotAJpegInJapanese);
  EXPECT_EQ(window.MemoLines(), (TLines{"a_Ex.jpg", "c_Ex.jpg"}));
  EXPECT_EQ(window.Status(), ClosingText(kJa, 2));
  // Each progress text reached the screen: the window was up before the batch.
  EXPECT_EQ(window.PaintedAtEachFile,
            (TLines{ProgressText(kJa, 1, 3), ProgressText(kJa, 2, 3), ProgressText(kJa, 3, 3)}));

  // Later paints start no second batch.
  RedrawWindow(window.Form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  test::HandleWaitingMessages();
  EXPECT_EQ(window.StatusAtEachFile.size(), 3u);
}

TEST_F(Win32MainForm, WithOverwriteTickedEveryFileIsRewrittenInPlace) {
  test::TTempFolder folder;
  test::WriteJpegFile(folder.PathOf("a.JPG"));
  test::WriteJpegFile(folder.PathOf("b.jpg"));
  TWindow window;
  SendMessageW(window.Form.OvCheck1(), BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(window.Form.OvCheck1(), BM_GETCHECK, 0, 0), BST_CHECKED);
  window.Drop({folder.PathOf("a.JPG"), folder.PathOf("b.jpg")});
  EXPECT_EQ(window.MemoLines(), (TLines{"a.JPG", "b.jpg"}));
  EXPECT_EQ(window.Status(), ClosingText(kJa, 2));
  EXPECT_EQ(folder.Names(), (TLines{"a.JPG", "b.jpg"}));
}

// Names the Japanese ANSI code page (932) cannot spell reach the job whole,
// and Japanese names keep the output-name rule: 表 and ソ end in the byte of
// "\" in Shift-JIS, ダ in the byte of "_".
TEST_F(Win32MainForm, CleansFilesWithJapaneseAndOtherNamesUnderTheJapaneseCodePage) {
  ASSERT_EQ(GetACP(), 932u) << "the test runs with Wine's Japanese locale (LANG=ja_JP.UTF-8)";
  test::TTempFolder folder;
  const std::vector<std::pair<std::string, std::string>> names = {
      {"写真 表ソ.JPG", "写真 表ソ_Ex.jpg"},
      {"ダEx.jpg", "ダEx_Ex.jpg"},
      {"café 한국 😀.jpg", "café 한국 😀_Ex.jpg"},
  };
  std::vector<std::string> dropped;
  for (const auto& [name, output] : names) {
    dropped.push_back(folder.PathOf(name));
    test::WriteJpegFile(dropped.back());
  }
  TWindow window;
  window.Drop(dropped);
  EXPECT_TRUE(window.Desktop.Boxes.empty()) << window.Desktop.Boxes.front().Text;
  EXPECT_EQ(window.MemoLines(), (TLines{names[0].second, names[1].second, names[2].second}));
  EXPECT_EQ(window.Status(), ClosingText(kJa, 3));
  for (const auto& [name, output] : names) {
    TJpegImageEx cleaned;
    cleaned.LoadFromFile(folder.PathOf(output));
    EXPECT_TRUE(cleaned.ExifData().IsEmpty()) << output;
    const std::wstring wideOutput = WideText(output);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / wideOutput)) << output;
  }
}

// The help is the README beside the program, never a web address.
TEST_F(Win32MainForm, SupportButtonOpensTheHelpBesideTheProgram) {
  for (const bool opened : {true, false}) {
    TWindow window;
    window.Desktop.OpenResult = opened;
    SetFocus(window.Form.Memo1());
    test::Click(window.Form.SpeedButton1());
    ASSERT_EQ(window.Desktop.Opened.size(), 1u) << opened;
    const std::string program = ProgramFileName();
    const std::string help = program.substr(0, program.rfind('\\') + 1) + "README.md";
    EXPECT_EQ(window.Desktop.Opened[0], std::make_pair(window.Form.Handle(), help));
    // It takes no keyboard focus.
    EXPECT_EQ(GetFocus(), window.Form.Memo1());
    ASSERT_EQ(window.Desktop.Boxes.size(), opened ? 0u : 1u);
    if (!opened) {
      EXPECT_EQ(window.Desktop.Boxes[0].Caption, "Vorlanth");
      EXPECT_EQ(window.Desktop.Boxes[0].Text, "ブラウザーを起動できません。\nヘルプはここにあります: " + help);
    }
  }
}

std::string_view ResourceText(LPCWSTR name, LPCWSTR type) {
  const HRSRC found = FindResourceW(nullptr, name, type);
  if (found == nullptr) return {};
  return std::string_view(static_cast<const char*>(LockResource(LoadResource(nullptr, found))),
                          SizeofResource(nullptr, found));
}

// The test runner carries the program's resources.
TEST_F(Win32MainForm, ItsResourcesGiveItTheProgramsIcon) {
  TWindow window;
  for (const int kind : {GCLP_HICON, GCLP_HICONSM}) {
    ICONINFO parts{};
    ASSERT_TRUE(GetIconInfo(reinterpret_cast<HICON>(GetClassLongPtrW(window.Form.Handle(), kind)), &parts)) << kind;
    const TOwnedBitmap color(parts.hbmColor);
    const TOwnedBitmap mask(parts.hbmMask);
    BITMAP picture{};
    GetObjectW(color.get(), sizeof picture, &picture);
    EXPECT_EQ(picture.bmWidth, GetSystemMetrics(kind == GCLP_HICON ? SM_CXICON : SM_CXSMICON));
  }
}

TEST_F(Win32MainForm, ItsManifestAsksForTheThemedControlsAndTheInvokersRights) {
  const std::string_view manifest = ResourceText(CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
  EXPECT_NE(manifest.find(R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")"), std::string_view::npos);
  EXPECT_NE(manifest.find(R"(<requestedExecutionLevel level="asInvoker" uiAccess="false"/>)"), std::string_view::npos);
  // The system has followed it: the check box is the control of version 6,
  // which alone knows its ideal size.
  TWindow window;
  SIZE ideal{};
  EXPECT_TRUE(SendMessageW(window.Form.OvCheck1(), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
  EXPECT_GT(ideal.cx, 0);
}

TEST_F(Win32MainForm, ClosingTheWindowEndsTheProgram) {
  TWindow window;
  SendMessageW(window.Form.Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(window.Form.Handle(), nullptr);
  MSG message{};
  EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
}  // namespace vorlanth
