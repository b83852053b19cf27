/*
 * Carries out the desktop's requests with the Windows shell and dialogs: OpenUrl through
 * ShellExecuteW, ShowError through a message box, and Ask through a task dialog whose two buttons
 * carry the given texts. Each converts its UTF-8 texts to UTF-16 before the call.
 */
#include "app/win32/desktop.h"

#include "platform/exceptions.h"
#include "platform/win32_text.h"

namespace vorlanth {

namespace {

// ShellExecute's results up to this one are its error codes.
constexpr INT_PTR kLastShellError = 32;

// The question box's buttons.
constexpr int kYesButton = 100;
constexpr int kNoButton = 101;

}  // namespace

bool TSystemDesktop::OpenUrl(HWND owner, const std::string& url) {
  const HINSTANCE result = ShellExecuteW(owner, nullptr, WideText(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  // The handle is really a status number: 32 or less is a failure, so 2 gives false and 42 gives
  // true.
  return reinterpret_cast<INT_PTR>(result) > kLastShellError;
}

void TSystemDesktop::ShowError(HWND owner, const std::string& caption, const std::string& text) {
  MessageBoxW(owner, WideText(text).c_str(), WideText(caption).c_str(), MB_OK | MB_ICONERROR);
}

// A task dialog, since a message box's buttons cannot be named.
bool TSystemDesktop::Ask(HWND owner, const std::string& caption, const std::string& text, const std::string& yes,
                         const std::string& no) {
  // These strings must live until the dialog returns, because the buttons and the configuration
  // keep only pointers into them.
  const std::wstring wideCaption = WideText(caption);
  const std::wstring wideText = WideText(text);
  const std::wstring wideYes = WideText(yes);
  const std::wstring wideNo = WideText(no);
  const TASKDIALOG_BUTTON buttons[] = {{kYesButton, wideYes.c_str()}, {kNoButton, wideNo.c_str()}};
  TASKDIALOGCONFIG dialog{};
  dialog.cbSize = sizeof dialog;
  dialog.hwndParent = owner;
  // Escape or the close button then ends the dialog with a cancel id, which is not kYesButton, so
  // the answer is no.
  dialog.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION;
  dialog.pszWindowTitle = wideCaption.c_str();
  dialog.pszMainIcon = TD_WARNING_ICON;
  dialog.pszContent = wideText.c_str();
  dialog.cButtons = 2;
  dialog.pButtons = buttons;
  // No is the default, so pressing Enter alone never removes anything.
  dialog.nDefaultButton = kNoButton;
  int chosen = kNoButton;
  if (FAILED(TaskDialogIndirect(&dialog, &chosen, nullptr, nullptr))) {
    throw Exception("Cannot show the question \"" + text + "\". " + SystemErrorText(GetLastError()));
  }
  return chosen == kYesButton;
}

}  // namespace vorlanth
