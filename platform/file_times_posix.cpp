/*
 * Reads and sets a file's access and modification times through its open descriptor, converting
 * between the system's timespec and TFileTime field by field. Failures raise the header's
 * exceptions with the system's message.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/exceptions.h"
#include "platform/file_times.h"

namespace vorlanth {

namespace {

TFileTime FromTimespec(const timespec& time) {
  return {static_cast<std::int64_t>(time.tv_sec), static_cast<std::int32_t>(time.tv_nsec)};
}

timespec ToTimespec(const TFileTime& time) {
  timespec result{};
  result.tv_sec = static_cast<time_t>(time.Seconds);
  result.tv_nsec = time.Nanoseconds;
  return result;
}

}  // namespace

TFileTimes ReadFileTimes(TFileStream& file) {
  struct stat info {};
  // fstat works on the descriptor, so the times are those of the file that was opened, not of
  // whatever its name now points to.
  if (::fstat(file.Handle(), &info) != 0) {
    throw EFOpenError("Cannot read the times of \"" + file.FileName() + "\". " + std::strerror(errno));
  }
  return {FromTimespec(info.st_atim), FromTimespec(info.st_mtim)};
}

void SetFileTimes(TFileStream& file, const TFileTimes& times) {
  // futimens takes the access time first, then the modification time.
  const timespec both[2] = {ToTimespec(times.Accessed), ToTimespec(times.Modified)};
  if (::futimens(file.Handle(), both) != 0) {
    throw EWriteError("Cannot set the times of \"" + file.FileName() + "\". " + std::strerror(errno));
  }
}

}  // namespace vorlanth
