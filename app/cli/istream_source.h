#pragma once

#include <istream>
#include <memory>

#include "platform/file_stream.h"
#include "platform/stream.h"

namespace vorlanth {

// A C++ input stream (standard input) as a stream read once, from its
// start to its end: it cannot seek, so TSpooledInput keeps what it gives.
class TIStreamSource : public TStream {
 public:
  explicit TIStreamSource(std::istream& in) : FIn(in) {}

  // EReadError when the stream fails other than by ending.
  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  // Only the position can be asked: EReadError for any move.
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  void SetSize(std::int64_t newSize) override;

 private:
  std::istream& FIn;
  std::int64_t FPosition = 0;
};

// The whole of in (standard input, switched to bytes as they are), kept in
// a spool file (OpenSpoolFile) for a reader that seeks, at position 0;
// ECancelled between two blocks once a cancellation is requested.
std::unique_ptr<TFileStream> SpoolWhole(std::istream& in);

}  // namespace vorlanth
