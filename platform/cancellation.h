#pragma once

#include "platform/exceptions.h"

namespace vorlanth {

// Why the process was asked to stop: by the user at the terminal (Ctrl-C),
// or by the system or another program.
enum class TCancelRequest { crNone, crInterrupt, crTerminate };

// Work that stopped because a cancellation was requested.
class ECancelled : public Exception {
 public:
  ECancelled() : Exception("Cancelled") {}
};

// From now on the system's interrupt and termination requests no longer end
// the process at once: they are only noted, for the long loops to see and
// stop at a point where nothing is left half done.
void CatchCancelRequests();

// The first request noted, from any thread or a signal handler.
void RequestCancel(TCancelRequest request);
TCancelRequest CancelRequest();
// Forgets the request, for a process that goes on with other work.
void ClearCancelRequest();
// Raises ECancelled once a cancellation was requested.
void StopIfCancelled();

}  // namespace vorlanth
