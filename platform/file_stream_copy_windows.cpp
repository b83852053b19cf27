#include <algorithm>
#include <vector>

#include "platform/cancellation.h"
#include "platform/exceptions.h"
#include "platform/file_stream.h"
#include "platform/scope_guard.h"

namespace vorlanth {

namespace {

// Each step reads and writes this much: a cancellation is seen within a
// fraction of a second, and the calls cost nothing beside the bytes.
constexpr std::int64_t kCopyStep = 1024 * 1024;

}  // namespace

// Windows copies a range between two open files only through the program:
// whatever mechanism is asked for, the bytes go through a buffer.
TCopyMechanism TFileStream::CopyRangeFrom(TFileStream& source, std::int64_t sourceOffset, std::int64_t count,
                                          TCopyMechanism /*first*/) {
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, kCopyStep)));
  std::int64_t done = 0;
  // What was copied counts, also when the copy fails on the way.
  TScopeGuard moveOn([this, &done] {
    FPosition += done;
    Wrote(FPosition);
  });
  while (done < count) {
    StopIfCancelled();
    const auto step = static_cast<std::size_t>(std::min(count - done, kCopyStep));
    const std::size_t read = source.ReadAt(sourceOffset + done, buffer.data(), step);
    if (read == 0) {
      throw EReadError("Cannot read \"" + source.FFileName + "\". It ended " + std::to_string(count - done) +
                       " bytes early (did it change while it was read?)");
    }
    if (WriteAt(FPosition + done, buffer.data(), read) != read) {
      throw EWriteError("Cannot write \"" + FFileName + "\". The file cannot grow");
    }
    done += static_cast<std::int64_t>(read);
  }
  return TCopyMechanism::cmReadWrite;
}

void TFileStream::CopyWholeFrom(TFileStream& source) { CopyRangeFrom(source, 0, source.FSize); }

}  // namespace vorlanth
