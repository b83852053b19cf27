/*
 * Reads and sets access and modification times through the system handle behind the stream's
 * descriptor. FILETIME counts of 100-nanosecond steps since 1601 are converted to and from seconds
 * and nanoseconds since 1970. Creation time is passed as null, so it is neither read nor changed.
 */
#include <io.h>
#include <windows.h>

#include "platform/exceptions.h"
#include "platform/file_times.h"
#include "platform/win32_text.h"

namespace vorlanth {

namespace {

// FILETIME counts 100-nanosecond steps since 1601-01-01; 11644473600 seconds
// lie between then and 1970.
constexpr std::int64_t kStepsPerSecond = 10'000'000;
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;

TFileTime FromFileTime(const FILETIME& time) {
  const auto steps =
      static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
  // Example: 116444736015000000 steps give 11644473601 seconds and a rest of 5000000 steps, so the
  // result is {1, 500000000}.
  const std::int64_t seconds = steps / kStepsPerSecond;
  const std::int64_t rest = steps % kStepsPerSecond;
  return {seconds - kSecondsFrom1601To1970, static_cast<std::int32_t>(rest * 100)};
}

FILETIME ToFileTime(const TFileTime& time) {
  const auto steps =
      static_cast<std::uint64_t>((time.Seconds + kSecondsFrom1601To1970) * kStepsPerSecond + time.Nanoseconds / 100);
  FILETIME result{};
  // The 64-bit count is split into the two 32-bit halves FILETIME keeps.
  result.dwLowDateTime = static_cast<DWORD>(steps & 0xFFFFFFFFu);
  result.dwHighDateTime = static_cast<DWORD>(steps >> 32);
  return result;
}

HANDLE SystemHandleOf(TFileStream& file) { return reinterpret_cast<HANDLE>(_get_osfhandle(file.Handle())); }

}  // namespace

TFileTimes ReadFileTimes(TFileStream& file) {
  FILETIME accessed{};
  FILETIME modified{};
  if (!GetFileTime(SystemHandleOf(file), nullptr, &accessed, &modified)) {
    throw EFOpenError("Cannot read the times of \"" + file.FileName() + "\". " + SystemErrorText(GetLastError()));
  }
  return {FromFileTime(accessed), FromFileTime(modified)};
}

void SetFileTimes(TFileStream& file, const TFileTimes& times) {
  const FILETIME accessed = ToFileTime(times.Accessed);
  const FILETIME modified = ToFileTime(times.Modified);
  if (!SetFileTime(SystemHandleOf(file), nullptr, &accessed, &modified)) {
    throw EWriteError("Cannot set the times of \"" + file.FileName() + "\". " + SystemErrorText(GetLastError()));
  }
}

}  // namespace vorlanth
