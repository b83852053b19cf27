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
  // No SA_RESTART: a call that waits on another program (a read from a
  // pipe whose writer stalls, a write to one nobody reads) ends with EINTR
  // when the request comes, and its loop looks at the request before it
  // waits again. Calls on files and folders do not wait that way.
  action.sa_flags = 0;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

}  // namespace vorlanth
