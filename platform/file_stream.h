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
class TFileStream : public TStream {
 public:
  TFileStream(const std::string& fileName, TFileMode mode, unsigned permissions = 0666);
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
  std::string FFileName;
  int FHandle = -1;
  std::int64_t FPosition = 0;
};

}  // namespace vorlanth
