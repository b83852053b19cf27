/*
 * Creates an unnamed read-write temporary file for spooling and wraps its descriptor in a
 * TFileStream. The folder is TMPDIR, or /tmp when that is unset or empty. The file is nameless
 * from the start with O_TMPFILE, or else it is created under a random name that is unlinked at
 * once.
 */
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "platform/spool_file.h"

namespace vorlanth {

namespace {

std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

[[noreturn]] void RaiseCannotSpool(const std::string& folder, int error) {
  throw EFCreateError("Cannot make a temporary file in the folder \"" + folder + "\". " + std::strerror(error));
}

}  // namespace

std::unique_ptr<TFileStream> OpenSpoolFile() {
  const std::string folder = TemporaryFolder();
  int handle = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (handle < 0) {
    // These errors mean the kernel or file system lacks O_TMPFILE, so the named fallback is tried;
    // any other error is final.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOSYS) RaiseCannotSpool(folder, errno);
    // A file system without nameless files: the name goes at once.
    std::string pattern = folder + "/.vorlanth-spool-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkostemp rewrites the XXXXXX in place, so it needs a writable buffer that ends in a
    // terminator.
    name.push_back('\0');
    handle = ::mkostemp(name.data(), O_CLOEXEC);
    if (handle < 0) RaiseCannotSpool(folder, errno);
    ::unlink(name.data());
  }
  return std::make_unique<TFileStream>(handle, folder + "/(temporary file)", 0);
}

}  // namespace vorlanth
