#include "platform/console_buffer.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>
#include <string_view>

#include "platform/win32_text.h"

namespace vorlanth {
namespace {

// A console of the test's own, read back as the console shows it. It is
// here, among the window's tests, since Wine shows a console in a window
// of its own: it needs the display this runner has.
class TConsoleScreen {
 public:
  TConsoleScreen() {
    // The runner's output stays where it goes, whatever console it had.
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    FreeConsole();
    AllocConsole();
    SetStdHandle(STD_OUTPUT_HANDLE, output);
    SetStdHandle(STD_ERROR_HANDLE, error);
    FHandle = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        CONSOLE_TEXTMODE_BUFFER, nullptr);
  }
  ~TConsoleScreen() {
    if (FHandle != INVALID_HANDLE_VALUE) CloseHandle(FHandle);
    FreeConsole();
  }
  TConsoleScreen(const TConsoleScreen&) = delete;
  TConsoleScreen& operator=(const TConsoleScreen&) = delete;

  HANDLE Handle() const { return FHandle; }
  // The characters of the first line, from its start.
  std::string FirstLine(std::size_t length) const {
    std::wstring shown(length, L'\0');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(FHandle, shown.data(), static_cast<DWORD>(length), COORD{0, 0}, &read);
    shown.resize(read);
    return Utf8Text(shown);
  }

 private:
  HANDLE FHandle = INVALID_HANDLE_VALUE;
};

// The stream hands the buffer one byte at a time and flushes after each, so
// every multi-byte character arrives cut in pieces.
TEST(ConsoleBuffer, ShowsUtf8TextWholeThoughItArrivesInPieces) {
  TConsoleScreen screen;
  ASSERT_NE(screen.Handle(), INVALID_HANDLE_VALUE);
  const std::string_view text = "写真 café.jpg";
  {
    TConsoleBuffer buffer(screen.Handle());
    std::ostream out(&buffer);
    for (const char byte : text) out.put(byte).flush();
  }
  EXPECT_EQ(screen.FirstLine(WideText(text).size()), text);
}

}  // namespace
}  // namespace vorlanth
