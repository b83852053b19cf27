#include "app/job/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "app/job/file_name_parts.h"
#include "app/job/save_target.h"
#include "app/job/temporary_file.h"
#include "platform/exceptions.h"
#include "platform/file_stream.h"

namespace vorlanth {

namespace {

[[noreturn]] void RaiseWriteError(const std::string& fileName, int error) {
  throw EWriteError("Cannot write \"" + fileName + "\". " + std::strerror(error));
}

// The temporary file as the writer sees it: a short write (a full disk, an
// I/O error) raises an error that names the file being saved and says why,
// where the plain stream could only say that a write fell short. Small
// writes (a JPEG's segment headers come a few bytes at a time) are gathered
// and go to the file together; WritePending must follow the last write.
class TSaveStream : public TFileStream {
 public:
  TSaveStream(TTemporaryFile& temporary, std::string savedName)
      : TFileStream(temporary.TakeHandle(), temporary.FileName()), FSavedName(std::move(savedName)) {}

  std::size_t Write(const void* buffer, std::size_t count) override {
    if (FPending.size() + count > kGathered) WritePending();
    if (count >= kGathered) return WriteThrough(buffer, count);
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    FPending.insert(FPending.end(), bytes, bytes + count);
    return count;
  }
  std::size_t Read(void* buffer, std::size_t count) override {
    WritePending();
    return TFileStream::Read(buffer, count);
  }
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override {
    WritePending();
    return TFileStream::Seek(offset, origin);
  }
  std::int64_t Size() override {
    WritePending();
    return TFileStream::Size();
  }
  void SetSize(std::int64_t newSize) override {
    WritePending();
    TFileStream::SetSize(newSize);
  }

  void WritePending() {
    if (FPending.empty()) return;
    const std::vector<std::uint8_t> pending = std::exchange(FPending, {});
    if (WriteThrough(pending.data(), pending.size()) != pending.size()) RaiseWriteError(FSavedName, EIO);
  }

 private:
  static constexpr std::size_t kGathered = 64 * 1024;

  std::size_t WriteThrough(const void* buffer, std::size_t count) {
    errno = 0;
    const std::size_t written = TFileStream::Write(buffer, count);
    if (written != count && errno != 0) RaiseWriteError(FSavedName, errno);
    return written;
  }

  std::string FSavedName;
  std::vector<std::uint8_t> FPending;
};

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

void SaveFileSafely(const std::string& fileName, const TStreamWriter& write) {
  const TSaveTarget target = ResolveSaveTarget(fileName);
  // A file that replaces another is kept private until it has that file's bits.
  TTemporaryFile temporary(target.Path, target.Existing ? 0600 : 0666);
  {
    TSaveStream stream(temporary, target.Path);
    write(stream);
    stream.WritePending();
    // A file that replaces another, the user's photo itself with overwrite,
    // must be on the disk before the rename, or a crash could leave neither.
    // A new name puts nothing at risk, and waiting for the disk there would
    // make a batch many times slower than copying the files.
    if (target.Existing) {
      if (::fsync(stream.Handle()) != 0) RaiseWriteError(target.Path, errno);
      KeepOwnersAndMode(stream.Handle(), *target.Existing, target.Path);
    }
  }
  if (std::rename(temporary.FileName().c_str(), target.Path.c_str()) != 0) RaiseWriteError(target.Path, errno);
  temporary.Keep();
  if (target.Existing) {
    const std::string folder(ExtractFilePath(target.Path));
    FlushFolder(folder.empty() ? "." : folder, target.Path);
  }
}

}  // namespace vorlanth
