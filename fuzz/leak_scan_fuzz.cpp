// Scans arbitrary bytes for what they tell about a person. Refusing bytes
// that are no JPEG is fine; any other exception, a segment listed outside
// the input, or a value with a control character in it is a finding.
#include <cstddef>
#include <cstdint>

#include "metadata/core/exceptions.h"
#include "metadata/scan/leak_scan.h"
#include "platform/memory_stream.h"

using namespace vorlanth;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TReadOnlyMemoryStream stream({data, size});
  TLeakReport report;
  try {
    report = ScanJPEGForLeaks(stream);
  } catch (const EInvalidJPEGHeader&) {
    return 0;
  }
  const auto inputSize = static_cast<std::int64_t>(size);
  for (const TSegmentInfo& segment : report.Segments) {
    if (segment.Offset < 0 || segment.Size < 0 || segment.Offset + segment.Size > inputSize) __builtin_trap();
  }
  for (const TLeakFinding& finding : report.Findings) {
    for (const unsigned char c : finding.Value) {
      if (c < 0x20 || c == 0x7F) __builtin_trap();
    }
  }
  return 0;
}
