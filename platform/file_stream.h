#pragma once

#include <string>

#include "platform/stream.h"

namespace vorlanth {

enum class TFileMode {
  fmOpenRead,       // an existing file, read only; others may read and write it too
  fmOpenReadWrite,  // an existing file, read and write
  fmCreate,         // a new file, or an existing one cut to zero bytes
  fmCreateNew,      // a new file; fails when the name exists already
};

// A stream over a file of the file system. Opening errors name the file.
// Its size is the file's size when it was opened, as changed through this
// stream since: a batch asks for it several times per file, and each answer
// from the system costs a call.
// The name is UTF-8 on every system. A handle is a file descriptor; on
// Windows one of the C runtime, over the system's own file handle.
class TFileStream : public TStream {
 public:
  // permissions: the mode bits of a file it creates, before the umask;
  // Windows has no such bits and ignores them.
  TFileStream(const std::string& fileName, TFileMode mode, unsigned permissions = 0666);
  // Takes over a handle opened elsewhere; the stream closes it.
  TFileStream(int handle, std::string fileName);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override;
  void SetSize(std::int64_t newSize) override;

  // Makes the bytes written so far durable on the storage device.
  void Flush();
  const std::string& FileName() const { return FFileName; }
  int Handle() const { return FHandle; }

 private:
  // Reads the size of the open file; refuses a folder. Closes the handle
  // when it raises.
  void ReadSizeOfHandle();

  std::string FFileName;
  int FHandle = -1;
  std::int64_t FPosition = 0;
  std::int64_t FSize = 0;
};

}  // namespace vorlanth
