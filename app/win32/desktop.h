#pragma once

#include <string>

#include "app/win32/win32_handles.h"

namespace vorlanth {

// What the window asks of the desktop around it. Tests put a desktop of
// their own in its place, so that no browser starts and no box waits for
// a click. Texts are UTF-8.
class IDesktop {
 public:
  virtual ~IDesktop() = default;
  // Opens the address with the shell's default handler, owner being the
  // window that asks; false when the shell reports that it cannot.
  virtual bool OpenUrl(HWND owner, const std::string& url) = 0;
  // An error message box with one OK button, modal over owner.
  virtual void ShowError(HWND owner, const std::string& caption, const std::string& text) = 0;
  // A question box with two buttons, modal over owner: true when the user
  // chose the first, yes.
  virtual bool Ask(HWND owner, const std::string& caption, const std::string& text, const std::string& yes,
                   const std::string& no) = 0;
};

class TSystemDesktop : public IDesktop {
 public:
  bool OpenUrl(HWND owner, const std::string& url) override;
  void ShowError(HWND owner, const std::string& caption, const std::string& text) override;
  bool Ask(HWND owner, const std::string& caption, const std::string& text, const std::string& yes,
           const std::string& no) override;
};

}  // namespace vorlanth
