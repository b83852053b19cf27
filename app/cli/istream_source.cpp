/*
 * Wraps an input stream as a TStream that can only go forward and counts the bytes it has given.
 * It also copies the whole of standard input, block by block, into a spool file that can seek.
 */
#include "app/cli/istream_source.h"

#include <vector>

#include "platform/binary_standard_streams.h"
#include "platform/cancellation.h"
#include "platform/exceptions.h"
#include "platform/spool_file.h"

namespace vorlanth {

std::size_t TIStreamSource::Read(void* buffer, std::size_t count) {
  // After the end is reached, reads return 0 without touching the stream. A short last read sets
  // eof and fail, but only bad counts as an error.
  if (count == 0 || FIn.eof()) return 0;
  FIn.read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
  if (FIn.bad()) throw EReadError("Cannot read standard input");
  const auto read = static_cast<std::size_t>(FIn.gcount());
  FPosition += static_cast<std::int64_t>(read);
  return read;
}

std::size_t TIStreamSource::Write(const void*, std::size_t) { throw EWriteError("Standard input is read only"); }

std::int64_t TIStreamSource::Seek(std::int64_t offset, TSeekOrigin origin) {
  const bool stays =
      (origin == TSeekOrigin::soCurrent && offset == 0) || (origin == TSeekOrigin::soBeginning && offset == FPosition);
  if (!stays) throw EReadError("Standard input cannot seek");
  return FPosition;
}

void TIStreamSource::SetSize(std::int64_t) { throw EWriteError("Standard input is read only"); }

std::unique_ptr<TFileStream> SpoolWhole(std::istream& in) {
  std::unique_ptr<TFileStream> spool = OpenSpoolFile();
  UseBinaryStandardInput();
  TIStreamSource source(in);
  std::vector<char> block(256 * 1024);
  for (std::size_t read = source.Read(block.data(), block.size()); read != 0;
       read = source.Read(block.data(), block.size())) {
    spool->WriteBuffer(block.data(), read);
    StopIfCancelled();
  }
  // Rewinds the spool so that the reader starts at its first byte.
  spool->SetPosition(0);
  return spool;
}

}  // namespace vorlanth
