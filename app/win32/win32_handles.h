#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <shellapi.h>

#include <memory>
#include <type_traits>

namespace vorlanth {

// Owners of the system's handles, which release them with the call that
// belongs to each kind.
template <auto Release>
struct TReleaseWith {
  template <typename THandle>
  void operator()(THandle handle) const {
    Release(handle);
  }
};

template <typename THandle, auto Release>
using TOwnedHandle = std::unique_ptr<std::remove_pointer_t<THandle>, TReleaseWith<Release>>;

// A top-level window, destroyed with its children.
using TOwnedWindow = TOwnedHandle<HWND, DestroyWindow>;
using TOwnedFont = TOwnedHandle<HFONT, DeleteObject>;
using TOwnedBitmap = TOwnedHandle<HBITMAP, DeleteObject>;
using TOwnedIcon = TOwnedHandle<HICON, DestroyIcon>;
using TOwnedImageList = TOwnedHandle<HIMAGELIST, ImageList_Destroy>;
// The names of a drop, which the window that takes them must free.
using TOwnedDrop = TOwnedHandle<HDROP, DragFinish>;
using TOwnedDeviceContext = TOwnedHandle<HDC, DeleteDC>;

}  // namespace vorlanth
