#include "platform/jpeg_error_trap.h"

namespace vorlanth {

void TJPEGErrorTrap::Attach(j_common_ptr info) {
  info->err = jpeg_std_error(this);
  error_exit = &ErrorExit;
  output_message = &OutputMessage;
}

bool TJPEGErrorTrap::RunCaught(void (*step)(void*), void* context) {
  if (setjmp(FEscape) != 0) return false;
  step(context);
  return true;
}

void TJPEGErrorTrap::ErrorExit(j_common_ptr info) {
  auto* trap = static_cast<TJPEGErrorTrap*>(info->err);
  trap->format_message(info, trap->FMessage);
  std::longjmp(trap->FEscape, 1);
}

// Warnings (damaged but still decodable data) are tolerated without a word;
// libjpeg would print them to stderr.
void TJPEGErrorTrap::OutputMessage(j_common_ptr) {}

}  // namespace vorlanth
