#include "app/job/cleaned_file_view.h"

#include <algorithm>
#include <cstring>

#include "platform/exceptions.h"

namespace vorlanth {

TCleanedFileView::TCleanedFileView(const TCleanedHead& cleaned, TStream& source)
    : FHead(cleaned.Bytes),
      FSource(source),
      FRestStart(cleaned.RestStart),
      FRestSize(std::max<std::int64_t>(0, cleaned.RestEnd.value_or(source.Size()) - cleaned.RestStart)) {}

std::size_t TCleanedFileView::Read(void* buffer, std::size_t count) {
  auto* into = static_cast<std::uint8_t*>(buffer);
  std::size_t done = 0;
  const auto headSize = static_cast<std::int64_t>(FHead.size());
  if (FPosition >= 0 && FPosition < headSize) {
    done = std::min<std::size_t>(count, static_cast<std::size_t>(headSize - FPosition));
    std::memcpy(into, FHead.data() + FPosition, done);
    FPosition += static_cast<std::int64_t>(done);
  }
  const std::int64_t inRest = FPosition - headSize;
  if (done < count && inRest >= 0 && inRest < FRestSize) {
    const auto wanted = std::min<std::size_t>(count - done, static_cast<std::size_t>(FRestSize - inRest));
    FSource.SetPosition(FRestStart + inRest);
    const std::size_t read = FSource.Read(into + done, wanted);
    FPosition += static_cast<std::int64_t>(read);
    done += read;
  }
  return done;
}

std::size_t TCleanedFileView::Write(const void*, std::size_t) {
  throw EWriteError("A cleaned file's view is read only");
}

std::int64_t TCleanedFileView::Seek(std::int64_t offset, TSeekOrigin origin) {
  return SeekKeptPosition(FPosition, offset, origin);
}

void TCleanedFileView::SetSize(std::int64_t) { throw EWriteError("A cleaned file's view is read only"); }

}  // namespace vorlanth
