#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/exceptions.h"
#include "platform/path_parts.h"
#include "platform/regular_file.h"
#include "platform/scope_guard.h"

namespace vorlanth {

std::optional<unsigned> RegularFilePermissions(const std::string& fileName) {
  struct stat info {};
  if (::stat(fileName.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return info.st_mode & 0777;
}

bool MayReplaceFile(const std::string& fileName) {
  return ::faccessat(AT_FDCWD, fileName.c_str(), W_OK, AT_EACCESS) == 0 &&
         ::faccessat(AT_FDCWD, FolderOfFile(fileName).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::unique_ptr<TFileStream> OpenRegularFile(const std::string& fileName) {
  // O_NONBLOCK: opening a pipe to read waits for a writer, a device may
  // wait too; a regular file never does.
  const int handle = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (handle < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return nullptr;
    throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
  }
  TScopeGuard close([handle] { ::close(handle); });
  struct stat info {};
  if (::fstat(handle, &info) != 0) throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return nullptr;
  // Reads of a regular file ignore the flag, but nothing later should meet it.
  if (::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK) != 0) {
    throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
  }
  close.Dismiss();
  return std::make_unique<TFileStream>(handle, fileName, static_cast<std::int64_t>(info.st_size));
}

}  // namespace vorlanth
