#pragma once

#include <windows.h>

#include <memory>

namespace vorlanth {

// A file handle of the system (Windows only), closed with its owner.
struct TCloseFileHandle {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using TOwnedFileHandle = std::unique_ptr<void, TCloseFileHandle>;

// Owns what CreateFileW returned: nothing when it failed.
inline TOwnedFileHandle OwnFileHandle(HANDLE handle) {
  return TOwnedFileHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

}  // namespace vorlanth
