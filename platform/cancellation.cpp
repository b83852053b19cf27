#include "platform/cancellation.h"

#include <atomic>

namespace vorlanth {

namespace {

// Set from a signal handler: only a lock-free atomic may be touched there.
std::atomic<TCancelRequest> gRequest{TCancelRequest::crNone};
static_assert(std::atomic<TCancelRequest>::is_always_lock_free);

}  // namespace

void RequestCancel(TCancelRequest request) {
  TCancelRequest none = TCancelRequest::crNone;
  gRequest.compare_exchange_strong(none, request);
}

TCancelRequest CancelRequest() { return gRequest.load(std::memory_order_relaxed); }

void ClearCancelRequest() { gRequest.store(TCancelRequest::crNone); }

void StopIfCancelled() {
  if (CancelRequest() != TCancelRequest::crNone) throw ECancelled();
}

}  // namespace vorlanth
