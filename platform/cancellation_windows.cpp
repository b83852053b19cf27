#include <windows.h>

#include "platform/cancellation.h"

namespace vorlanth {

namespace {

// Runs on a thread of its own that the system starts for each event.
BOOL WINAPI NoteCancelEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
      RequestCancel(TCancelRequest::crInterrupt);
      return TRUE;
    case CTRL_BREAK_EVENT:
      RequestCancel(TCancelRequest::crTerminate);
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      // The system ends the process as soon as this returns (or after a few
      // seconds): waiting here lets the batch stop between two steps and
      // leave by its own way out, which ends the process and this thread.
      RequestCancel(TCancelRequest::crTerminate);
      Sleep(INFINITE);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

void CatchCancelRequests() { SetConsoleCtrlHandler(NoteCancelEvent, TRUE); }

}  // namespace vorlanth
