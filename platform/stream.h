#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/object.h"

namespace vorlanth {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

// A seekable byte stream. Positions and sizes are 64-bit. A position may lie
// outside 0 .. Size(): reads there give no bytes, so the exact reads raise
// EReadError instead of touching anything.
class TStream : public TObject {
 public:
  // Reads or writes up to count bytes at the position and moves past them;
  // the result is the number of bytes that passed.
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
  // Moves the position and returns the new one.
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
  virtual std::int64_t Size();
  // Cuts the stream or lengthens it with zero bytes.
  virtual void SetSize(std::int64_t newSize) = 0;

  std::int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(std::int64_t position) { Seek(position, TSeekOrigin::soBeginning); }
  // The bytes from the position to the end; 0 when the position lies beyond it.
  std::int64_t Remaining();

  // Exact transfers: all bytes or EReadError / EWriteError.
  void ReadBuffer(void* buffer, std::size_t count);
  void WriteBuffer(const void* buffer, std::size_t count);
  void WriteBuffer(std::span<const std::uint8_t> bytes) { WriteBuffer(bytes.data(), bytes.size()); }

  // Copies exactly count bytes from source's position to this stream's
  // position, in blocks; EReadError when source holds fewer.
  void CopyFrom(TStream& source, std::int64_t count);

  // The stream's bytes where they lie, for streams that keep them in memory;
  // an empty span with a null data pointer for all others.
  virtual std::span<const std::uint8_t> InPlaceBytes() const { return {}; }

 protected:
  // Seek for a stream that keeps its position in position itself.
  std::int64_t SeekKeptPosition(std::int64_t& position, std::int64_t offset, TSeekOrigin origin);
};

// The next count bytes of the stream, which moves past them: a view into
// the stream's own memory when it keeps its bytes there, else a read into
// scratch. EReadError when fewer remain.
std::span<const std::uint8_t> TakeBytes(TStream& stream, std::size_t count, std::vector<std::uint8_t>& scratch);

}  // namespace vorlanth
