#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/exceptions.h"
#include "platform/save_target.h"

namespace vorlanth {

namespace {

// The kernel's own limit for a chain of links (ELOOP).
constexpr int kMaxLinksFollowed = 40;

[[noreturn]] void RaiseCannotCreate(const std::string& fileName, const std::string& reason) {
  throw EFCreateError("Cannot create file \"" + fileName + "\". " + reason);
}

std::string LinkTarget(const std::string& link) {
  std::error_code error;
  const std::filesystem::path target = std::filesystem::read_symlink(link, error);
  if (error) RaiseCannotCreate(link, error.message());
  if (target.is_absolute()) return target.string();
  return (std::filesystem::path(link).parent_path() / target).string();
}

}  // namespace

TSaveTarget ResolveSaveTarget(const std::string& fileName) {
  std::string path = fileName;
  for (int linksFollowed = 0;; ++linksFollowed) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
      const int error = errno;
      // A link to nothing is refused rather than followed: writing through
      // it would make a file wherever it happens to point.
      if (error == ENOENT && linksFollowed > 0) {
        RaiseCannotCreate(fileName, "It is a symbolic link to \"" + path + "\", which does not exist");
      }
      if (error == ENOENT) return {path, std::nullopt};
      RaiseCannotCreate(path, std::strerror(error));
    }
    if (S_ISLNK(info.st_mode)) {
      if (linksFollowed == kMaxLinksFollowed) RaiseCannotCreate(fileName, std::strerror(ELOOP));
      path = LinkTarget(path);
      continue;
    }
    if (S_ISDIR(info.st_mode)) RaiseCannotCreate(path, "It is a folder");
    // A device or a pipe must not be swapped for a plain file.
    if (!S_ISREG(info.st_mode)) RaiseCannotCreate(path, "It is not a regular file");
    return {path, TSaveTarget::TExisting{info.st_mode, info.st_uid, info.st_gid, info.st_nlink}};
  }
}

}  // namespace vorlanth
