/*
 * Looks at the save name's own entry with lstat, so a link there is seen and never followed, and
 * refuses anything that cannot be replaced. A missing name gives a target with no existing file.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/exceptions.h"
#include "platform/save_target.h"

namespace vorlanth {

namespace {

[[noreturn]] void RaiseCannotCreate(const std::string& fileName, const std::string& reason) {
  throw EFCreateError("Cannot create file \"" + fileName + "\". " + reason);
}

}  // namespace

TSaveTarget ResolveSaveTarget(const std::string& fileName) {
  struct stat info {};
  if (::lstat(fileName.c_str(), &info) != 0) {
    // Only a missing name means a new file; any other failure raises.
    if (errno == ENOENT) return {fileName, std::nullopt};
    RaiseCannotCreate(fileName, std::strerror(errno));
  }
  if (S_ISLNK(info.st_mode)) RaiseCannotCreate(fileName, "It is a symbolic link, which is never written through");
  if (S_ISDIR(info.st_mode)) RaiseCannotCreate(fileName, "It is a folder");
  // A device or a pipe must not be swapped for a plain file.
  if (!S_ISREG(info.st_mode)) RaiseCannotCreate(fileName, "It is not a regular file");
  // The owner is compared with the effective user, who will own the file this process makes.
  if (info.st_uid != ::geteuid()) RaiseCannotCreate(fileName, "It belongs to another user");
  const std::optional<TFileState> state = StateOfEntry(fileName);
  if (!state) RaiseCannotCreate(fileName, std::strerror(errno));
  return {fileName, TSaveTarget::TExisting{info.st_mode, info.st_nlink, *state}};
}

}  // namespace vorlanth
