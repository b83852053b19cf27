#include "app/win32/run_window.h"

#include <objbase.h>

#include <exception>

#include "app/job/batch_texts.h"
#include "app/job/window_texts.h"
#include "app/win32/desktop.h"
#include "app/win32/main_form.h"
#include "platform/exceptions.h"
#include "platform/scope_guard.h"
#include "platform/win32_text.h"

namespace vorlanth {

namespace {

void LoadCommonControls() {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES;
  if (!InitCommonControlsEx(&controls)) {
    throw Exception("Cannot load the common controls. " + SystemErrorText(GetLastError()));
  }
}

}  // namespace

int RunWindow(const std::vector<std::string>& arguments, const TFileJobWithOptions& job) {
  // The shell may hand the support page to a handler that needs COM.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  const TScopeGuard uninitialize([com] {
    if (SUCCEEDED(com)) CoUninitialize();
  });
  TSystemDesktop desktop;
  // A program without a console has nowhere else to say why it did not
  // start: a window that cannot be made is told in a box, with the
  // system's reason.
  try {
    LoadCommonControls();
    TMainForm form(job, desktop);
    if (arguments.size() > 1) form.CleanWhenShown(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
    form.Show();
    MSG message{};
    BOOL received = FALSE;
    while ((received = GetMessageW(&message, nullptr, 0, 0)) > 0) {
      // Tab and the arrow keys move between the window's controls.
      if (form.Handle() != nullptr && IsDialogMessageW(form.Handle(), &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    return received < 0 ? 1 : static_cast<int>(message.wParam);
  } catch (const std::exception& e) {
    desktop.ShowError(nullptr, kApplicationTitle, ErrorBoxText(e.what()));
    return 1;
  }
}

}  // namespace vorlanth
