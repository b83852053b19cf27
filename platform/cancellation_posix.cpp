#include <csignal>

#include "platform/cancellation.h"

namespace vorlanth {

namespace {

void NoteCancelSignal(int signal) {
  RequestCancel(signal == SIGINT ? TCancelRequest::crInterrupt : TCancelRequest::crTerminate);
}

}  // namespace

void CatchCancelRequests() {
  struct sigaction action {};
  action.sa_handler = NoteCancelSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted calls resume: the loops look at the request between their
  // steps, and a write that failed with EINTR would lose a line of output.
  // No call of a job waits on another program: a source is opened without
  // waiting (OpenRegularFile), so a pipe put in its place is passed over.
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

}  // namespace vorlanth
