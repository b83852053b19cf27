#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/exceptions.h"
#include "platform/output_file.h"
#include "platform/path_parts.h"
#include "platform/temporary_name.h"

namespace vorlanth {

namespace {

// The new file is made beside its output, under no name or a temporary one,
// so what failed is writing in the folder: that is where the user must look.
[[noreturn]] void RaiseCannotWriteIn(const std::string& folder, int error) {
  throw EFCreateError("Cannot write in the folder \"" + folder + "\". " + std::strerror(error));
}

[[noreturn]] void RaiseWriteError(const std::string& fileName, int error) {
  throw EWriteError("Cannot write \"" + fileName + "\". " + std::strerror(error));
}

// A nameless file is named through its entry in /proc; without /proc it
// could never be named, so it is not made.
bool CanNameNamelessFiles() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
}

// Naming a file by its handle alone is cheaper than through its entry in
// /proc, but the kernel refuses it (ENOENT) to a process without
// CAP_DAC_READ_SEARCH before Linux 6.10. Once refused, the batch goes on
// through /proc without asking again.
std::atomic<bool> linkByHandleRefused = false;

// A file without a name in folder; -1 where the file system cannot make one.
int OpenNamelessFile(const std::string& folder, mode_t permissions) {
  if (!CanNameNamelessFiles()) return -1;
  const int handle = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, permissions);
  if (handle >= 0) return handle;
  // The ways a file system (or an old kernel) says it has no nameless files.
  if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL || errno == ENOSYS) return -1;
  RaiseCannotWriteIn(folder, errno);
}

void KeepOwnersAndMode(int handle, const TSaveTarget::TExisting& existing, const std::string& fileName) {
  // Only root may give a file away, and a group only to one of one's own;
  // elsewhere the new file stays ours, as any rewrite by the user would.
  if (::fchown(handle, existing.Owner, existing.Group) != 0) {
    [[maybe_unused]] const int ignored = ::fchown(handle, static_cast<uid_t>(-1), existing.Group);
  }
  if (::fchmod(handle, existing.Mode & 07777) != 0) RaiseWriteError(fileName, errno);
}

// The rename lives in the folder's entries: without this a crash soon after
// could bring the old file back, or none.
void FlushFolder(const std::string& folder, const std::string& fileName) {
  const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  const int result = ::fsync(handle);
  const int error = errno;
  ::close(handle);
  // Some file systems cannot flush a folder; the file itself is on disk.
  if (result != 0 && error != EINVAL && error != ENOTSUP) RaiseWriteError(fileName, error);
}

}  // namespace

TOutputFile::TOutputFile(const std::string& fileName, unsigned newFilePermissions, TOutputHiding hiding)
    : FTarget(ResolveSaveTarget(fileName)), FNewFilePermissions(newFilePermissions) {
  const std::string& path = FTarget.Path;
  // A file that replaces another is kept private until it has that file's bits.
  const mode_t permissions = FTarget.Existing ? 0600 : static_cast<mode_t>(FNewFilePermissions & 07777);
  const std::string folder = FolderOfFile(path);
  int handle = hiding == TOutputHiding::ohWithoutNameWherePossible ? OpenNamelessFile(folder, permissions) : -1;
  if (handle < 0) {
    FTemporaryName = TakeTemporaryName(path, [&](const std::string& name) {
      handle = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
      if (handle < 0 && errno != EEXIST && errno != EINTR) RaiseCannotWriteIn(folder, errno);
      return handle >= 0;
    });
    FHasName = true;
  }
  FStream = std::make_unique<TFileStream>(handle, path, 0);
}

TOutputFile::~TOutputFile() {
  if (!FTemporaryName.empty()) ::unlink(FTemporaryName.c_str());
}

bool TOutputFile::LinkAs(const std::string& name) {
  const int handle = FStream->Handle();
  if (!linkByHandleRefused.load(std::memory_order_relaxed)) {
    if (::linkat(handle, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno == EEXIST) return false;
    if (errno != ENOENT) RaiseWriteError(FTarget.Path, errno);
    linkByHandleRefused.store(true, std::memory_order_relaxed);
  }
  const std::string entry = "/proc/self/fd/" + std::to_string(handle);
  if (::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno == EEXIST) return false;
  RaiseWriteError(FTarget.Path, errno);
}

void TOutputFile::Commit() {
  const std::string& path = FTarget.Path;
  if (FTarget.Existing) {
    KeepOwnersAndMode(FStream->Handle(), *FTarget.Existing, path);
    FStream->Flush();
  }
  // A new name is taken in one step; a name in use is replaced by a rename,
  // which needs a name to move from.
  if (!FHasName && !FTarget.Existing && LinkAs(path)) {
    FHasName = true;
    return;
  }
  if (!FHasName) {
    FTemporaryName = TakeTemporaryName(path, [this](const std::string& name) { return LinkAs(name); });
    FHasName = true;
  }
  if (std::rename(FTemporaryName.c_str(), path.c_str()) != 0) RaiseWriteError(path, errno);
  FTemporaryName.clear();
  if (FTarget.Existing) FlushFolder(FolderOfFile(path), path);
}

}  // namespace vorlanth
