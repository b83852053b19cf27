/*
 * Builds and runs the program's one window with the plain Windows API. The constructor loads the
 * settings, fits a font to the language's texts, creates the window and its controls, and shows
 * the start-up text. WindowProc then passes each message to HandleMessage through a form pointer
 * stored in the window. Dropped files and start-up files go to ProcessDroppedFiles, which reports
 * back through the view methods at the end: memo, status bar and boxes. Each choice the user
 * changes is written to the settings file at once.
 */
#include "app/win32/main_form.h"

#include <exception>
#include <utility>

#include "app/job/batch_texts.h"
#include "app/job/file_name_parts.h"
#include "app/job/help_file.h"
#include "app/job/main_form_layout.h"
#include "app/job/support_picture.h"
#include "app/job/user_language.h"
#include "app/job/window_texts.h"
#include "app/settings/known_folders.h"
#include "app/settings/window_settings_file.h"
#include "app/win32/dropped_files.h"
#include "app/win32/fitting_font.h"
#include "app/win32/form_font.h"
#include "app/win32/hints.h"
#include "app/win32/panel.h"
#include "app/win32/support_icon.h"
#include "platform/exceptions.h"
#include "platform/win32_text.h"

namespace vorlanth {

namespace {

// The window's frame: a caption with the system menu and its close button;
// no resizing, no minimise or maximise button. The window's own button
// stands on the task bar.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW;

// Runs the batch over the files the program was started with, posted once
// the window has been painted.
constexpr UINT kCleanWhenShownMessage = WM_APP;

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

// Appends the system's text for the last error, so it must be called right after the call that
// failed.
[[noreturn]] void RaiseCannotCreate(const char* what) {
  throw Exception(std::string("Cannot create ") + what + ". " + SystemErrorText(GetLastError()));
}

HWND CreateControl(const wchar_t* className, const std::string& text, DWORD style, DWORD exStyle,
                   const TControlPlace& place, HWND parent, const char* what) {
  const HWND control =
      CreateWindowExW(exStyle, className, WideText(text).c_str(), WS_CHILD | WS_VISIBLE | style, place.Left, place.Top,
                      place.Width, place.Height, parent, nullptr, Instance(), nullptr);
  if (control == nullptr) RaiseCannotCreate(what);
  return control;
}

void RegisterFormClass(WNDPROC windowProc) {
  // The class is registered only on the first call; a failure stays in registered, so every later
  // call raises again.
  static const ATOM registered = [&] {
    WNDCLASSEXW formClass{};
    formClass.cbSize = sizeof formClass;
    formClass.lpfnWndProc = windowProc;
    formClass.hInstance = Instance();
    // Shared icons belong to the program and need no freeing; a program
    // without the icon (a test) has none.
    formClass.hIcon = static_cast<HICON>(
        LoadImageW(Instance(), MAKEINTRESOURCEW(kProgramIconResource), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    formClass.hIconSm =
        static_cast<HICON>(LoadImageW(Instance(), MAKEINTRESOURCEW(kProgramIconResource), IMAGE_ICON,
                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    formClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // COLOR_BTNFACE + 1 is the Windows convention for giving a system colour in place of a brush.
    formClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    formClass.lpszClassName = kMainFormClassName;
    return RegisterClassExW(&formClass);
  }();
  if (registered == 0) RaiseCannotCreate("the window's class");
}

// The window's outer rectangle for its client size, centred on the screen's
// work area (the screen less the task bar).
RECT CentredFormRect() {
  RECT outer{0, 0, kMainFormClientWidth, kMainFormClientHeight};
  AdjustWindowRectEx(&outer, kFormStyle, FALSE, kFormExStyle);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const LONG width = outer.right - outer.left;
  const LONG height = outer.bottom - outer.top;
  // With a work area from 0 to 1920 and a width of 600, left is 660.
  const LONG left = work.left + (work.right - work.left - width) / 2;
  const LONG top = work.top + (work.bottom - work.top - height) / 2;
  return RECT{left, top, left + width, top + height};
}

TOwnedFont MakeFont(const LOGFONTW& description) {
  TOwnedFont font(CreateFontIndirectW(&description));
  if (!font) RaiseCannotCreate("the window's font");
  return font;
}

void SetFont(HWND control, HFONT font) { SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE); }

}  // namespace

// The steps run in order: settings are read only after the ini file is loaded, and the font is
// fitted only once the language is known.
TMainForm::TMainForm(TFileJobWithOptions job, IDesktop& desktop)
    : FJob(std::move(job)), FDesktop(desktop), FHintFont(MakeFont(LayoutFont())) {
  // PROGRAM.ini in the user's application-data folder, where the window may write.
  FIniSet1.SetBaseDir(TBaseDir::bdAppData);
  FIniSet1.Loaded();
  FSettings = ReadWindowSettings(FIniSet1.IniFile(), UserWindowLanguage());
  // The controls keep their places and sizes; the font gives way, so that
  // no text of theirs is cut.
  FFont = MakeFont(FittingFormFont(MainFormFont(SystemMajorVersion(), ScreenPixelsPerInch()), FSettings.Language));
  CreateWindowAndControls();
  // This comes after the controls exist, since ShowStartUpText is given the form as its view.
  FormCreate();
}

void TMainForm::CreateWindowAndControls() {
  RegisterFormClass(WindowProc);
  const RECT place = CentredFormRect();
  // this goes in as the creation parameter; WindowProc stores it at WM_NCCREATE so that later
  // messages reach this form.
  FWindow.reset(CreateWindowExW(kFormExStyle, kMainFormClassName, WideText(Texts().Caption).c_str(), kFormStyle,
                                place.left, place.top, place.right - place.left, place.bottom - place.top, nullptr,
                                nullptr, Instance(), this));
  if (!FWindow) RaiseCannotCreate("the window");
  SetFont(FWindow.get(), FFont.get());

  FMainPanel1 = CreatePanel(FWindow.get(), kMainPanel1Place, TPanelBevel::pbLoweredOuter);
  FMemo1 = CreateControl(WC_EDITW, "", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP,
                         WS_EX_CLIENTEDGE, kMemo1Place, FMainPanel1, "the memo");
  // The memo takes any number of lines, not the 30000 characters it starts with.
  SendMessageW(FMemo1, EM_SETLIMITTEXT, 0, 0);

  FPanel1 = CreatePanel(FWindow.get(), kPanel1Place, TPanelBevel::pbNone);
  CreateSpeedButton1();
  FOvCheck1 = CreateControl(WC_BUTTONW, Texts().OverwriteCaption, BS_AUTOCHECKBOX | WS_TABSTOP, 0, kOvCheck1Place,
                            FPanel1, "the overwrite check box");
  // The check box starts with the saved Overwrite choice.
  SendMessageW(FOvCheck1, BM_SETCHECK, FSettings.Overwrite ? BST_CHECKED : BST_UNCHECKED, 0);

  FStatusBar1 = CreateControl(STATUSCLASSNAMEW, "", CCS_NOPARENTALIGN | CCS_NORESIZE, 0, kStatusBar1Place,
                              FWindow.get(), "the status bar");
  // Simple mode shows one text across the whole bar, which SetStatusText sets through SB_SIMPLEID.
  SendMessageW(FStatusBar1, SB_SIMPLE, TRUE, 0);

  // The panels get no font; the hints use FHintFont, the layout font, instead.
  for (const HWND control : {FMemo1, FSpeedButton1, FOvCheck1, FStatusBar1}) SetFont(control, FFont.get());

  // The hint window comes after the controls, because each AddHint needs its control.
  FHints = CreateHintWindow(FWindow.get(), FHintFont.get());
  AddHint(FHints, FMemo1, Texts().MemoHint);
  AddHint(FHints, FSpeedButton1, Texts().SupportButtonHint);
  AddHint(FHints, FOvCheck1, Texts().OverwriteHint);
  AddSystemMenuItems();

  // Files dropped on the window then arrive as WM_DROPFILES.
  DragAcceptFiles(FWindow.get(), TRUE);
}

// A flat tool button with the support picture: it takes no keyboard focus
// and is raised only while the mouse is over it.
void TMainForm::CreateSpeedButton1() {
  FSpeedButton1 = CreateControl(TOOLBARCLASSNAMEW, "",
                                TBSTYLE_FLAT | TBSTYLE_TRANSPARENT | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER,
                                0, kSpeedButton1Place, FPanel1, "the support button");
  // The list holds the single support icon at index 0, which the button's iBitmap of 0 refers to.
  FSupportPictures.reset(ImageList_Create(kSupportPictureSize, kSupportPictureSize, ILC_COLOR32, 1, 0));
  if (!FSupportPictures || ImageList_ReplaceIcon(FSupportPictures.get(), -1, SupportButtonIcon().get()) < 0) {
    RaiseCannotCreate("the support button's picture");
  }
  // The toolbar must know the TBBUTTON size before any button is added.
  SendMessageW(FSpeedButton1, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageW(FSpeedButton1, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(FSupportPictures.get()));
  SendMessageW(FSpeedButton1, TB_SETBITMAPSIZE, 0, MAKELPARAM(kSupportPictureSize, kSupportPictureSize));
  SendMessageW(FSpeedButton1, TB_SETBUTTONSIZE, 0, MAKELPARAM(kSpeedButton1Place.Width, kSpeedButton1Place.Height));
  TBBUTTON button{};
  button.iBitmap = 0;
  button.idCommand = kSupportButtonCommand;
  button.fsState = TBSTATE_ENABLED;
  button.fsStyle = BTNS_BUTTON;
  if (!SendMessageW(FSpeedButton1, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button))) {
    RaiseCannotCreate("the support button");
  }
}

void TMainForm::Show() {
  ShowWindow(FWindow.get(), SW_SHOWNORMAL);
  // RDW_UPDATENOW paints at once, so the WM_PAINT that posts the start-up batch arrives before the
  // message loop starts.
  RedrawWindow(FWindow.get(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The names are only stored here; the first WM_PAINT posts the message that cleans them.
void TMainForm::CleanWhenShown(std::vector<std::string> names) { FNamesToCleanWhenShown = std::move(names); }

void TMainForm::FormCreate() { ShowStartUpText(*this, FSettings.Language); }

void TMainForm::AddSystemMenuItems() {
  const HMENU menu = GetSystemMenu(FWindow.get(), FALSE);
  // A null text is only used for the separator.
  const auto add = [menu](UINT flags, UINT item, const char* text) {
    if (!AppendMenuW(menu, flags, item, text != nullptr ? WideText(text).c_str() : nullptr)) {
      RaiseCannotCreate("the window's menu");
    }
  };
  add(MF_SEPARATOR, 0, nullptr);
  add(MF_STRING | (FSettings.RemoveEverything ? MF_CHECKED : MF_UNCHECKED), kRemoveEverythingItem,
      Texts().RemoveEverythingItem);
  add(MF_STRING | (FSettings.KeepOrientation ? MF_CHECKED : MF_UNCHECKED), kKeepOrientationItem,
      Texts().KeepOrientationItem);
}

void TMainForm::ToggleChoice(UINT item) {
  // Any item other than kRemoveEverythingItem toggles KeepOrientation; HandleMessage calls this
  // only with the two items.
  bool& choice = item == kRemoveEverythingItem ? FSettings.RemoveEverything : FSettings.KeepOrientation;
  choice = !choice;
  CheckMenuItem(GetSystemMenu(FWindow.get(), FALSE), item, MF_BYCOMMAND | (choice ? MF_CHECKED : MF_UNCHECKED));
  SaveSettings();
}

void TMainForm::OvCheck1Click() {
  // BS_AUTOCHECKBOX has already flipped the box when BN_CLICKED arrives, so the new state is read
  // back from it.
  FSettings.Overwrite = SendMessageW(FOvCheck1, BM_GETCHECK, 0, 0) == BST_CHECKED;
  SaveSettings();
}

// Each change rewrites the settings file at once, from the current FSettings.
void TMainForm::SaveSettings() { WriteWindowSettings(FIniSet1.IniFile().FileName(), FIniSet1.IniFile(), FSettings); }

LRESULT CALLBACK TMainForm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only WM_NCCREATE carries the creation parameter; messages that come before it find no form and
  // go to DefWindowProcW.
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* form = reinterpret_cast<TMainForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // No exception may pass through the system's frames: one that ends a
  // handler is shown in the error box, and the window waits for the next
  // message.
  try {
    return form->HandleMessage(window, message, wParam, lParam);
  } catch (const std::exception& e) {
    form->ShowErrorBox(ErrorBoxText(e.what()));
    return 0;
  }
}

LRESULT TMainForm::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DROPFILES: {
      // The drop is given back as soon as its names are copied, before the batch runs.
      TOwnedDrop drop(reinterpret_cast<HDROP>(wParam));
      const std::vector<std::string> names = DroppedFileNames(drop.get());
      drop.reset();
      JvDragDrop1Drop(names);
      return 0;
    }
    case WM_PAINT: {
      const LRESULT painted = DefWindowProcW(window, message, wParam, lParam);
      // Posted, since a batch inside the paint could not repaint the status bar.
      if (!FNamesToCleanWhenShown.empty()) PostMessageW(window, kCleanWhenShownMessage, 0, 0);
      return painted;
    }
    case kCleanWhenShownMessage:
      // Paints before the message came may have posted it more than once.
      if (!FNamesToCleanWhenShown.empty()) JvDragDrop1Drop(std::exchange(FNamesToCleanWhenShown, {}));
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kSupportButtonCommand && reinterpret_cast<HWND>(lParam) == FSpeedButton1) {
        SpeedButton1Click();
        return 0;
      }
      if (HIWORD(wParam) == BN_CLICKED && reinterpret_cast<HWND>(lParam) == FOvCheck1) {
        OvCheck1Click();
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      // The four low bits belong to the system and are masked off: 0x0012 gives 0x0010.
      if (const UINT item = wParam & 0xFFF0; item == kRemoveEverythingItem || item == kKeepOrientationItem) {
        ToggleChoice(item);
        return 0;
      }
      break;
    case WM_DESTROY:
      // Closing the window ends the program.
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      // With the pointer cleared, any later message skips the form.
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      // The system has destroyed the window: there is nothing left to own.
      static_cast<void>(FWindow.release());
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void TMainForm::JvDragDrop1Drop(const std::vector<std::string>& names) {
  ProcessDroppedFiles(names, FSettings, FJob, *this);
}

void TMainForm::SpeedButton1Click() {
  const std::string help = HelpFileName(ExtractFilePath(ProgramFileName()));
  if (!FDesktop.OpenUrl(FWindow.get(), help)) {
    // If the browser cannot start, the box shows where the help lies, so the user can open it by
    // hand.
    ShowErrorBox(std::string(Texts().CannotStartBrowser) + "\n" + Texts().HelpIsAt + help);
  }
}

void TMainForm::ShowErrorBox(const std::string& text) { FDesktop.ShowError(FWindow.get(), kApplicationTitle, text); }

bool TMainForm::AskToRemoveEverything(const TLeftBox& box) {
  return FDesktop.Ask(FWindow.get(), kApplicationTitle, box.Text, box.RemoveButton, box.KeepButton);
}

void TMainForm::ClearMemo() { SetWindowTextW(FMemo1, L""); }

// Appends at the end: the first line has no leading break, and each later line starts with the
// edit control's "\r\n".
void TMainForm::AddMemoLine(const std::string& line) {
  const int end = GetWindowTextLengthW(FMemo1);
  const std::wstring text = (end > 0 ? L"\r\n" : L"") + WideText(line);
  SendMessageW(FMemo1, EM_SETSEL, end, end);
  SendMessageW(FMemo1, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void TMainForm::SetStatusText(const std::string& text) {
  SendMessageW(FStatusBar1, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(WideText(text).c_str()));
}

// The batch runs inside a message handler, so the loop cannot deliver the status bar's WM_PAINT;
// UpdateWindow paints it now.
void TMainForm::RepaintStatus() { UpdateWindow(FStatusBar1); }

}  // namespace vorlanth
