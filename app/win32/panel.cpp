/*
 * Creates child panel windows from a window class that is registered once per process, the first
 * time CreatePanel runs. CreatePanel stores the chosen bevel in the window's user data. When the
 * panel paints, its procedure reads the bevel back and draws a sunken outer edge only for
 * pbLoweredOuter. Command and notify messages from the panel's children go to the panel's parent,
 * and the panel returns the parent's answer.
 */
#include "app/win32/panel.h"

#include "platform/exceptions.h"
#include "platform/win32_text.h"

namespace vorlanth {

namespace {

void PaintBevel(HWND panel) {
  PAINTSTRUCT paint{};
  const HDC canvas = BeginPaint(panel, &paint);
  // A paint before CreatePanel stores the bevel reads zero, which is pbNone, so no edge is drawn.
  if (static_cast<TPanelBevel>(GetWindowLongPtrW(panel, GWLP_USERDATA)) == TPanelBevel::pbLoweredOuter) {
    RECT edge{};
    GetClientRect(panel, &edge);
    DrawEdge(canvas, &edge, BDR_SUNKENOUTER, BF_RECT);
  }
  EndPaint(panel, &paint);
}

LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
      return SendMessageW(GetParent(panel), message, wParam, lParam);
    case WM_PAINT:
      PaintBevel(panel);
      return 0;
    default:
      return DefWindowProcW(panel, message, wParam, lParam);
  }
}

void RegisterPanelClass() {
  // The lambda runs only on the first call. If registration fails, the stored zero makes this and
  // every later call throw.
  static const ATOM registered = [] {
    WNDCLASSEXW panelClass{};
    panelClass.cbSize = sizeof panelClass;
    panelClass.lpfnWndProc = PanelProc;
    panelClass.hInstance = GetModuleHandleW(nullptr);
    panelClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // System colours are passed as brushes by adding one to the colour index.
    panelClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    panelClass.lpszClassName = kPanelClassName;
    return RegisterClassExW(&panelClass);
  }();
  if (registered == 0) throw Exception("Cannot register the panel's window class. " + SystemErrorText(GetLastError()));
}

}  // namespace

HWND CreatePanel(HWND parent, const TControlPlace& place, TPanelBevel bevel) {
  RegisterPanelClass();
  const HWND panel =
      CreateWindowExW(0, kPanelClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, place.Left, place.Top,
                      place.Width, place.Height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (panel == nullptr) throw Exception("Cannot create a panel. " + SystemErrorText(GetLastError()));
  SetWindowLongPtrW(panel, GWLP_USERDATA, static_cast<LONG_PTR>(bevel));
  return panel;
}

}  // namespace vorlanth
