#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <string>

// libjpeg's header expects size_t and FILE to be declared before it.
#include <jpeglib.h>

#include "platform/jpeg_error.h"

namespace vorlanth {

// Turns libjpeg's fatal errors, which by default end the process, into
// EJPEGError. libjpeg raises them deep inside C code that no C++ exception
// may cross, so the handler jumps back to Run, which throws from C++ code.
// After an error the libjpeg object is only fit to be destroyed.
//
// A step run under the trap must hold no object with a destructor while it
// calls libjpeg: the jump would skip that destructor.
class TJPEGErrorTrap : public jpeg_error_mgr {
 public:
  // Becomes the error manager of a compress or decompress object; call before
  // jpeg_create_compress or jpeg_create_decompress, which keep it.
  void Attach(j_common_ptr info);

  // Runs step; a libjpeg error inside it raises EJPEGError with failure and
  // libjpeg's own description.
  template <class Step>
  void Run(const char* failure, Step step) {
    if (!RunCaught(&Invoke<Step>, &step)) throw EJPEGError(std::string(failure) + ": " + FMessage);
  }

 private:
  template <class Step>
  static void Invoke(void* step) {
    (*static_cast<Step*>(step))();
  }
  // Holds the jump target; false when libjpeg raised an error inside step.
  bool RunCaught(void (*step)(void*), void* context);
  static void ErrorExit(j_common_ptr info);
  static void OutputMessage(j_common_ptr info);

  std::jmp_buf FEscape{};
  char FMessage[JMSG_LENGTH_MAX] = {};
};

}  // namespace vorlanth
