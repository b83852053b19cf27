#pragma once

namespace vorlanth {

// Standard input, or output, carries bytes as they are from now on:
// Windows would otherwise turn a photo's line ends into pairs and stop
// reading at a byte 0x1A. Nothing to do on POSIX systems.
void UseBinaryStandardInput();
void UseBinaryStandardOutput();

}  // namespace vorlanth
