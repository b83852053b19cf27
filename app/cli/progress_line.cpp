#include "app/cli/progress_line.h"

#include "app/cli/quoted_name.h"

namespace vorlanth {

namespace {

// Back to the start of the line, and everything from there to its end gone.
constexpr const char* kClearLine = "\r\x1b[K";

}  // namespace

void TProgressLine::Show(const std::string& text) {
  if (!FOnTerminal) return;
  FStream << kClearLine << text << std::flush;
  FShowing = true;
}

void TProgressLine::Hide() {
  if (FShowing) FStream << kClearLine << std::flush;
  FShowing = false;
}

void TProgressLine::WriteLine(const std::string& text) {
  Hide();
  FStream << EscapedControls(text) << '\n' << std::flush;
}

}  // namespace vorlanth
