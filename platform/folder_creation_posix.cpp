/*
 * Makes a folder with mkdir. When something already exists there, lstat, which does not follow
 * links, tells an existing folder (accepted) from a file or link (refused).
 */
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/exceptions.h"
#include "platform/folder_creation.h"

namespace vorlanth {

void MakeFolder(const std::string& fileName, unsigned permissions) {
  // Only permission bits reach mkdir; the system applies the umask.
  if (::mkdir(fileName.c_str(), permissions & 07777) == 0) return;
  const int error = errno;
  struct stat found {};
  // Any other error, or a failing lstat, reports mkdir's own error.
  if (error == EEXIST && ::lstat(fileName.c_str(), &found) == 0) {
    if (S_ISDIR(found.st_mode)) return;
    throw EFCreateError("Cannot make the folder \"" + fileName + "\". " +
                        (S_ISLNK(found.st_mode) ? "A symbolic link stands there" : "A file stands there"));
  }
  throw EFCreateError("Cannot make the folder \"" + fileName + "\". " + std::strerror(error));
}

}  // namespace vorlanth
