/*
 * Gives the program its standard streams as a console, and lets a pending cancellation request
 * override a run's exit status.
 */
#include "app/cli/console.h"

#include <unistd.h>

#include <iostream>

#include "platform/cancellation.h"

namespace vorlanth {

// Progress is shown only when standard error is a terminal, and isatty returns 1 only for one.
TConsole StandardConsole() { return TConsole{std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1, &std::cin}; }

int StatusUnlessCancelled(int status) {
  switch (CancelRequest()) {
    case TCancelRequest::crInterrupt:
      return kExitInterrupted;
    case TCancelRequest::crTerminate:
      return kExitTerminated;
    case TCancelRequest::crNone:
      break;
  }
  return status;
}

}  // namespace vorlanth
