// Inflates arbitrary bytes as a zlib stream, its maximum output taken from
// the first two bytes. A finding is any exception but the inflater's own,
// output past the maximum, or a read or write out of bounds (the
// sanitizers).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/inflate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // Up to 64 KiB, so that the maximum is met often.
  const std::size_t maximum = std::size_t{data[0]} << 8 | data[1];
  try {
    const std::vector<std::uint8_t> out = vorlanth::InflateZlib(std::span(data + 2, size - 2), maximum);
    if (out.size() > maximum || out.capacity() > maximum) __builtin_trap();
  } catch (const vorlanth::EZDecompressionError&) {
  }
  return 0;
}
