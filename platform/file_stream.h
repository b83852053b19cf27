#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/stream.h"

namespace vorlanth {

enum class TFileMode {
  fmOpenRead,       // an existing file, read only; others may read and write it too
  fmOpenReadWrite,  // an existing file, read and write
  fmCreate,         // a new file, or an existing one cut to zero bytes
  fmCreateNew,      // a new file; fails when the name exists already
};

// How a copy between two files moves the bytes, fastest first; a copy that
// the system refuses one way goes on the next.
enum class TCopyMechanism {
  cmInKernel,   // the file system copies (or shares) the range itself
  cmSendFile,   // the kernel moves the pages, without a trip through the program
  cmReadWrite,  // through a buffer of the program: works wherever reading and writing do
};

// A stream over a file of the file system. Every error names the file and
// gives the system's reason. Its size is the file's size when it was opened,
// as changed through this stream since, and reads end there: a batch asks
// for it several times per file, and each answer from the system costs a
// call. Small reads are
// served from a block read ahead, so a reader that takes a file a few bytes
// at a time does not cost a system call for each.
// The name is UTF-8 on every system. A handle is a file descriptor; on
// Windows one of the C runtime, over the system's own file handle.
class TFileStream : public TStream {
 public:
  // permissions: the mode bits of a file it creates, before the umask;
  // Windows has no such bits and ignores them.
  TFileStream(const std::string& fileName, TFileMode mode, unsigned permissions = 0666);
  // Takes over a handle opened elsewhere; the stream closes it.
  TFileStream(int handle, std::string fileName);
  // The same for a file the caller has just made, whose size it knows
  // (0): asking the system would cost a call per file of a batch.
  TFileStream(int handle, std::string fileName, std::int64_t size);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override;
  void SetSize(std::int64_t newSize) override;

  // Copies exactly count bytes of source, from sourceOffset on, to this
  // stream's position and moves past them, in steps that end early with
  // ECancelled once a cancellation is requested. The bytes stay inside the
  // system where it can (first tried: first). A source that holds fewer
  // bytes raises EReadError naming it. Returns the mechanism that copied
  // the last bytes.
  TCopyMechanism CopyRangeFrom(TFileStream& source, std::int64_t sourceOffset, std::int64_t count,
                               TCopyMechanism first = TCopyMechanism::cmInKernel);
  // Reads exactly count bytes from offset on into buffer, leaving the
  // position alone and the read-ahead block aside: one small read that
  // reading ahead would only make dearer. EReadError naming the file when
  // the file holds fewer.
  void ReadBufferAt(std::int64_t offset, void* buffer, std::size_t count);
  // Makes this stream, which must be empty, a copy of the whole of source:
  // shared blocks where the file system can clone a file, else CopyRangeFrom.
  void CopyWholeFrom(TFileStream& source);

  // Makes the bytes written so far durable on the storage device.
  void Flush();
  const std::string& FileName() const { return FFileName; }
  int Handle() const { return FHandle; }

 private:
  // Reads the size of the open file; refuses a folder. Closes the handle
  // when it raises.
  void ReadSizeOfHandle();
  // Bytes of the file from offset on, read in one go; fewer at its end.
  std::size_t ReadAt(std::int64_t offset, std::uint8_t* buffer, std::size_t count);
  // Writes bytes at offset, all of them unless the file cannot grow.
  std::size_t WriteAt(std::int64_t offset, const std::uint8_t* buffer, std::size_t count);
  // The bytes of the file changed other than through the read-ahead block.
  void Wrote(std::int64_t end);

  std::string FFileName;
  int FHandle = -1;
  std::int64_t FPosition = 0;
  std::int64_t FSize = 0;
  // Allocated on the first small read, never zero-filled: a batch reads a
  // block of each of its files, and clearing it cost more than reading it.
  std::unique_ptr<std::uint8_t[]> FReadAhead;
  std::int64_t FReadAheadStart = 0;
  std::size_t FReadAheadLength = 0;
};

}  // namespace vorlanth
