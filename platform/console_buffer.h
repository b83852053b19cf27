#pragma once

#include <array>
#include <streambuf>

namespace vorlanth {

// A stream buffer that writes UTF-8 text to a Windows console (Windows
// only). The console takes UTF-16, whatever its code page; a character cut
// in two by the buffer's end waits for its other bytes.
class TConsoleBuffer : public std::streambuf {
 public:
  // console: a handle of the console's screen, which stays the caller's.
  explicit TConsoleBuffer(void* console);
  ~TConsoleBuffer() override;
  TConsoleBuffer(const TConsoleBuffer&) = delete;
  TConsoleBuffer& operator=(const TConsoleBuffer&) = delete;

 protected:
  int_type overflow(int_type character) override;
  int sync() override;

 private:
  // Writes the complete characters and keeps the rest; false when the
  // console refused them.
  bool WriteComplete();

  void* FConsole;
  std::array<char, 1024> FBuffer{};
};

}  // namespace vorlanth
