#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/exceptions.h"
#include "platform/file_state.h"
#include "platform/output_file.h"
#include "platform/path_parts.h"
#include "platform/scope_guard.h"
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

[[noreturn]] void RaiseChanged(const std::string& fileName) {
  throw EWriteError(fileName + ": changed while it was cleaned; left as it is");
}

std::string NameInFolder(const std::string& path) { return path.substr(FileNameStart(path)); }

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

// A file without a name in the folder; -1 where the file system cannot make one.
int OpenNamelessFile(int folderHandle, const std::string& folder, mode_t permissions) {
  if (!CanNameNamelessFiles()) return -1;
  const int handle = ::openat(folderHandle, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, permissions);
  if (handle >= 0) return handle;
  // The ways a file system (or an old kernel) says it has no nameless files.
  if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL || errno == ENOSYS) return -1;
  RaiseCannotWriteIn(folder, errno);
}

// Moves from to a name that must be new; false when it was taken meanwhile.
bool RenameToNewName(int folderHandle, const std::string& from, const std::string& to) {
  if (::renameat2(folderHandle, from.c_str(), folderHandle, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  // A file system that cannot promise it: the name was free a moment ago.
  if (errno == EINVAL && ::renameat(folderHandle, from.c_str(), folderHandle, to.c_str()) == 0) return true;
  RaiseWriteError(to, errno);
}

// The rename lives in the folder's entries: without this a crash soon after
// could bring the old file back, or none.
void FlushFolder(int folderHandle, const std::string& fileName) {
  // Some file systems cannot flush a folder; the file itself is on disk.
  if (::fsync(folderHandle) != 0 && errno != EINVAL && errno != ENOTSUP) RaiseWriteError(fileName, errno);
}

}  // namespace

TOutputFile::TOutputFile(const std::string& fileName, unsigned newFilePermissions, TOutputHiding hiding)
    : FNewFilePermissions(newFilePermissions) {
  const std::string folder = FolderOfFile(fileName);
  FFolder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (FFolder < 0) RaiseCannotWriteIn(folder, errno);
  try {
    FTarget = ResolveSaveTarget(fileName);
    const mode_t permissions = static_cast<mode_t>(FNewFilePermissions & 0777);
    int handle =
        hiding == TOutputHiding::ohWithoutNameWherePossible ? OpenNamelessFile(FFolder, folder, permissions) : -1;
    if (handle < 0) {
      FTemporaryName = TakeTemporaryName(fileName, [&](const std::string& name) {
        handle = ::openat(FFolder, NameInFolder(name).c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          permissions);
        if (handle < 0 && errno != EEXIST && errno != EINTR) RaiseCannotWriteIn(folder, errno);
        return handle >= 0;
      });
      FHasName = true;
    }
    FStream = std::make_unique<TFileStream>(handle, fileName, 0);
  } catch (...) {
    // The destructor does not run for an object that was never made.
    if (!FTemporaryName.empty()) ::unlinkat(FFolder, NameInFolder(FTemporaryName).c_str(), 0);
    ::close(FFolder);
    throw;
  }
}

TOutputFile::~TOutputFile() {
  if (!FTemporaryName.empty()) ::unlinkat(FFolder, NameInFolder(FTemporaryName).c_str(), 0);
  ::close(FFolder);
}

bool TOutputFile::LinkAs(const std::string& name) {
  const int handle = FStream->Handle();
  const std::string entryName = NameInFolder(name);
  if (!linkByHandleRefused.load(std::memory_order_relaxed)) {
    if (::linkat(handle, "", FFolder, entryName.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno == EEXIST) return false;
    if (errno != ENOENT) RaiseWriteError(FTarget.Path, errno);
    linkByHandleRefused.store(true, std::memory_order_relaxed);
  }
  const std::string entry = "/proc/self/fd/" + std::to_string(handle);
  if (::linkat(AT_FDCWD, entry.c_str(), FFolder, entryName.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno == EEXIST) return false;
  RaiseWriteError(FTarget.Path, errno);
}

void TOutputFile::CheckNothingChanged() const {
  const std::string& path = FTarget.Path;
  const std::optional<TFileState> folderNow = StateOfName(FolderOfFile(path));
  if (!folderNow || !folderNow->SameFile(StateOfHandle(FFolder, FolderOfFile(path)))) RaiseChanged(path);
  if (!FTarget.Existing) return;
  // The entry itself, not followed: a link put there is not the file found.
  const int entry = ::openat(FFolder, NameInFolder(path).c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (entry < 0) RaiseChanged(path);
  TScopeGuard close([entry] { ::close(entry); });
  const TFileState now = StateOfHandle(entry, path);
  if (!now.Unchanged(FTarget.Existing->State)) RaiseChanged(path);
}

void TOutputFile::Commit(const std::function<void()>& named) {
  const std::string& path = FTarget.Path;
  const std::string entryName = NameInFolder(path);
  if (FTarget.Existing) FStream->Flush();
  CheckNothingChanged();
  if (!FTarget.Existing) {
    // A new name is taken in one step, and only while it is free: a file
    // that took it meanwhile is another's, and stays.
    const bool took = FHasName ? RenameToNewName(FFolder, NameInFolder(FTemporaryName), entryName) : LinkAs(path);
    if (!took) RaiseChanged(path);
  } else {
    // A name in use is replaced by a rename, which needs a name to move from.
    if (!FHasName) {
      FTemporaryName = TakeTemporaryName(path, [this](const std::string& name) { return LinkAs(name); });
      FHasName = true;
    }
    if (::renameat(FFolder, NameInFolder(FTemporaryName).c_str(), FFolder, entryName.c_str()) != 0) {
      RaiseWriteError(path, errno);
    }
  }
  FTemporaryName.clear();
  FHasName = true;
  if (named) named();
  if (FTarget.Existing) FlushFolder(FFolder, path);
}

}  // namespace vorlanth
