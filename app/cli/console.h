#pragma once

#include <istream>
#include <ostream>

namespace vorlanth {

// Where the command line writes: the written files' paths go to Out, all
// else (notes, failures, progress, the closing count) to Err.
struct TConsole {
  std::ostream& Out;
  std::ostream& Err;
  // Progress is shown only to a person watching.
  bool ErrIsTerminal = false;
  // Where the photo of "-" is read from; none: "-" finds nothing to read.
  std::istream* In = nullptr;
};

// Standard output and standard error of the process.
TConsole StandardConsole();

// The exit statuses of the program.
inline constexpr int kExitSuccess = 0;  // every file was cleaned or passed over
inline constexpr int kExitFailure = 1;  // a file or a folder failed
inline constexpr int kExitUsage = 2;    // the arguments made no sense
// Stopped by an interrupt (Ctrl-C) or a termination request: 128 and the
// signal's number, as a shell reports a program that the signal ended.
inline constexpr int kExitInterrupted = 130;
inline constexpr int kExitTerminated = 143;

// status, or the status of the cancellation request that stopped the work.
int StatusUnlessCancelled(int status);

}  // namespace vorlanth
