#pragma once

#include <cstdint>
#include <memory>

#include "platform/file_stream.h"
#include "platform/stream.h"

namespace vorlanth {

// A stream over a source read once, front to back (standard input, which
// may be a pipe that cannot seek): every byte read from the source is also
// written to a spool file (OpenSpoolFile), so a reader may seek back over
// anything read before while memory holds none of it. A read past what
// was taken so far takes more from the source.
// The size is not known before the source has ended: until then Size()
// gives a size larger than any input (2^60), so a reader bounded by it
// reads until a read gives nothing; ReadToEnd() makes it exact.
class TSpooledInput : public TStream {
 public:
  explicit TSpooledInput(TStream& source);

  std::size_t Read(void* buffer, std::size_t count) override;
  // Raises EWriteError: the input is read only.
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override;
  void SetSize(std::int64_t newSize) override;

  // Takes the rest of the source, in blocks; ECancelled between two once a
  // cancellation is requested.
  void ReadToEnd();
  bool Ended() const { return FEnded; }
  // The spool file, which holds every byte taken at the offset it was
  // taken from: once the source has ended, the whole input as a file, for
  // what only a file can do (the system's copy of a range).
  TFileStream& Spool() { return *FSpool; }

 private:
  // Takes up to count more bytes of the source into buffer and the spool.
  std::size_t Take(void* buffer, std::size_t count);

  TStream& FSource;
  std::unique_ptr<TFileStream> FSpool;
  std::int64_t FTaken = 0;
  bool FEnded = false;
  std::int64_t FPosition = 0;
};

}  // namespace vorlanth
