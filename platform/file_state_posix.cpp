/*
 * Fills TFileState on POSIX systems from stat, lstat or fstat. The name forms give nothing when
 * the call fails, while the handle form raises with the errno text.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/exceptions.h"
#include "platform/file_state.h"

namespace vorlanth {

namespace {

// Modified joins seconds and nanoseconds into one count: 2 s and 5 ns give 2000000005. Only the
// permission bits of st_mode are kept, so the file type drops out.
TFileState StateOf(const struct stat& info) {
  return {static_cast<std::uint64_t>(info.st_dev),
          static_cast<std::uint64_t>(info.st_ino),
          static_cast<std::int64_t>(info.st_size),
          static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
          static_cast<unsigned>(info.st_mode & 07777),
          static_cast<std::uint32_t>(info.st_uid)};
}

}  // namespace

std::optional<TFileState> StateOfName(const std::string& fileName) {
  struct stat info {};
  if (::stat(fileName.c_str(), &info) != 0) return std::nullopt;
  return StateOf(info);
}

std::optional<TFileState> StateOfEntry(const std::string& fileName) {
  struct stat info {};
  if (::lstat(fileName.c_str(), &info) != 0) return std::nullopt;
  return StateOf(info);
}

TFileState StateOfHandle(int handle, const std::string& fileName) {
  struct stat info {};
  if (::fstat(handle, &info) != 0) {
    throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
  }
  return StateOf(info);
}

}  // namespace vorlanth
