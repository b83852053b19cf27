/*
 * POSIX streams carry bytes unchanged, so both functions do nothing.
 */
#include "platform/binary_standard_streams.h"

namespace vorlanth {

void UseBinaryStandardInput() {}

void UseBinaryStandardOutput() {}

}  // namespace vorlanth
