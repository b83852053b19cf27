#include "app/job/spooled_input.h"

#include <algorithm>
#include <vector>

#include "platform/cancellation.h"
#include "platform/exceptions.h"
#include "platform/spool_file.h"

namespace vorlanth {

namespace {

constexpr std::size_t kBlock = 256 * 1024;
// Larger than any input, yet far enough from the largest position that a
// reader adding a few sizes to it cannot overflow.
constexpr std::int64_t kUnknownSize = std::int64_t{1} << 60;

}  // namespace

TSpooledInput::TSpooledInput(TStream& source) : FSource(source), FSpool(OpenSpoolFile()) {}

std::size_t TSpooledInput::Take(void* buffer, std::size_t count) {
  if (FEnded || count == 0) return 0;
  const std::size_t taken = FSource.Read(buffer, count);
  if (taken == 0) {
    FEnded = true;
    return 0;
  }
  FSpool->SetPosition(FTaken);
  FSpool->WriteBuffer(buffer, taken);
  FTaken += static_cast<std::int64_t>(taken);
  return taken;
}

std::size_t TSpooledInput::Read(void* buffer, std::size_t count) {
  if (count == 0 || FPosition < 0) return 0;
  if (FPosition < FTaken) {
    const auto passed = static_cast<std::size_t>(std::min<std::int64_t>(count, FTaken - FPosition));
    FSpool->ReadBufferAt(FPosition, buffer, passed);
    FPosition += static_cast<std::int64_t>(passed);
    return passed;
  }
  // A reader that seeks ahead of what was taken skips what lies between.
  std::vector<std::uint8_t> skipped;
  while (FPosition > FTaken && !FEnded) {
    skipped.resize(static_cast<std::size_t>(std::min<std::int64_t>(kBlock, FPosition - FTaken)));
    Take(skipped.data(), skipped.size());
  }
  if (FPosition > FTaken) return 0;
  const std::size_t passed = Take(buffer, count);
  FPosition += static_cast<std::int64_t>(passed);
  return passed;
}

std::size_t TSpooledInput::Write(const void*, std::size_t) { throw EWriteError("The input is read only"); }

std::int64_t TSpooledInput::Seek(std::int64_t offset, TSeekOrigin origin) {
  // The end is where the stream ends; it must be known to seek from it.
  if (origin == TSeekOrigin::soEnd) ReadToEnd();
  return SeekKeptPosition(FPosition, offset, origin);
}

std::int64_t TSpooledInput::Size() { return FEnded ? FTaken : kUnknownSize; }

void TSpooledInput::SetSize(std::int64_t) { throw EWriteError("The input is read only"); }

void TSpooledInput::ReadToEnd() {
  std::vector<std::uint8_t> block(kBlock);
  while (!FEnded) {
    StopIfCancelled();
    Take(block.data(), block.size());
  }
}

}  // namespace vorlanth
