#pragma once

#include <exception>
#include <utility>

namespace vorlanth {

// Runs a cleanup when the scope ends, however it ends: the one way the code
// closes brackets, restores stream positions and reattaches handlers. After
// Dismiss it does not run, for a rollback that only a failure needs:
//
//   TScopeGuard restore([&stream, start] { stream.SetPosition(start); });
//
// A cleanup that fails raises to the caller, unless another failure is
// already on its way out: that one is reported and the cleanup's dropped,
// since a second exception leaving a destructor would end the program.
template <class TCleanup>
class TScopeGuard {
 public:
  explicit TScopeGuard(TCleanup cleanup) : FCleanup(std::move(cleanup)) {}
  TScopeGuard(const TScopeGuard&) = delete;
  TScopeGuard& operator=(const TScopeGuard&) = delete;

  ~TScopeGuard() noexcept(false) {
    if (FDismissed) return;
    if (std::uncaught_exceptions() == FUncaughtOnEntry) {
      FCleanup();
      return;
    }
    try {
      FCleanup();
    } catch (...) {
    }
  }

  void Dismiss() { FDismissed = true; }

 private:
  TCleanup FCleanup;
  int FUncaughtOnEntry = std::uncaught_exceptions();
  bool FDismissed = false;
};

}  // namespace vorlanth
