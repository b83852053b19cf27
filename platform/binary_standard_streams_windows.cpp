/*
 * Switches the C runtime's stdin and stdout to binary mode.
 */
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/binary_standard_streams.h"

namespace vorlanth {

void UseBinaryStandardInput() { _setmode(_fileno(stdin), _O_BINARY); }

void UseBinaryStandardOutput() {
  // Text already buffered is flushed before the mode changes.
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace vorlanth
