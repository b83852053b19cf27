#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/cancellation.h"
#include "platform/exceptions.h"
#include "platform/file_stream.h"
#include "platform/scope_guard.h"

namespace vorlanth {

namespace {

// One step of a copy: small enough that a cancellation is seen within a
// fraction of a second, large enough that the calls cost nothing.
constexpr std::int64_t kCopyStep = 32 * 1024 * 1024;
constexpr std::size_t kBufferSize = 256 * 1024;

struct TCopyRange {
  int From;
  std::int64_t FromOffset;
  int To;
  std::int64_t ToOffset;
  std::int64_t Count;
};

// One step of the in-kernel mechanisms: the bytes copied (0 at the source's
// end), or -1 when the system refused, which the next mechanism then tries.
ssize_t CopyInKernel(const TCopyRange& range) {
  loff_t from = range.FromOffset;
  loff_t to = range.ToOffset;
  return ::copy_file_range(range.From, &from, range.To, &to, static_cast<std::size_t>(range.Count), 0);
}

ssize_t SendFile(const TCopyRange& range) {
  // sendfile writes at the target's own position, which no one else uses.
  if (::lseek(range.To, range.ToOffset, SEEK_SET) < 0) return -1;
  off_t from = range.FromOffset;
  return ::sendfile(range.To, range.From, &from, static_cast<std::size_t>(range.Count));
}

}  // namespace

TCopyMechanism TFileStream::CopyRangeFrom(TFileStream& source, std::int64_t sourceOffset, std::int64_t count,
                                          TCopyMechanism first) {
  TCopyMechanism mechanism = first;
  std::vector<std::uint8_t> buffer;
  std::int64_t done = 0;
  // What was copied counts, also when the copy fails on the way.
  TScopeGuard moveOn([this, &done] {
    FPosition += done;
    Wrote(FPosition);
  });
  while (done < count) {
    StopIfCancelled();
    const TCopyRange step{source.FHandle, sourceOffset + done, FHandle, FPosition + done,
                          std::min(count - done, kCopyStep)};
    ssize_t copied = 0;
    if (mechanism == TCopyMechanism::cmInKernel) {
      copied = CopyInKernel(step);
    } else if (mechanism == TCopyMechanism::cmSendFile) {
      copied = SendFile(step);
    } else {
      // The buffered way reports a failure with the file it belongs to.
      buffer.resize(static_cast<std::size_t>(std::min<std::int64_t>(step.Count, kBufferSize)));
      copied = static_cast<ssize_t>(source.ReadAt(step.FromOffset, buffer.data(), buffer.size()));
      if (WriteAt(step.ToOffset, buffer.data(), static_cast<std::size_t>(copied)) != static_cast<std::size_t>(copied)) {
        throw EWriteError("Cannot write \"" + FFileName + "\". The file cannot grow");
      }
    }
    if (copied < 0 && errno == EINTR) continue;
    // Whatever the system refused, a slower way may do; the last one says
    // why it failed, naming the file to blame.
    if (copied < 0) {
      mechanism = mechanism == TCopyMechanism::cmInKernel ? TCopyMechanism::cmSendFile : TCopyMechanism::cmReadWrite;
      continue;
    }
    if (copied == 0) {
      throw EReadError("Cannot read \"" + source.FFileName + "\". It ended " + std::to_string(count - done) +
                       " bytes early (did it change while it was read?)");
    }
    done += copied;
  }
  return mechanism;
}

void TFileStream::CopyWholeFrom(TFileStream& source) {
  if (::ioctl(FHandle, FICLONE, source.FHandle) == 0) {
    FPosition = source.FSize;
    Wrote(FPosition);
    return;
  }
  CopyRangeFrom(source, 0, source.FSize);
}

}  // namespace vorlanth
