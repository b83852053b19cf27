#pragma once

#include <ostream>
#include <string>

namespace vorlanth {

// The error stream of the command line with a progress line at its foot:
// progress is shown only on a terminal, where each new progress text
// replaces the last one, and any other line takes its place first.
class TProgressLine {
 public:
  TProgressLine(std::ostream& stream, bool onTerminal) : FStream(stream), FOnTerminal(onTerminal) {}
  TProgressLine(const TProgressLine&) = delete;
  TProgressLine& operator=(const TProgressLine&) = delete;

  void Show(const std::string& text);
  // Takes the progress text away, before anything else is written to the
  // terminal.
  void Hide();
  // Writes text as one line: a control character in it (from a file's
  // name) is written as a C escape.
  void WriteLine(const std::string& text);

 private:
  std::ostream& FStream;
  bool FOnTerminal;
  bool FShowing = false;
};

}  // namespace vorlanth
