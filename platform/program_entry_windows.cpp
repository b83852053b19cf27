/*
 * Runs a program body on Windows with UTF-8 arguments split anew from the UTF-16 command line. For
 * as long as the body runs, cout and cerr write through a console buffer when they face a console.
 * The argument strings live in RunProgram's vector, so the pointers handed to the body stay valid
 * only until it returns.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <iostream>
#include <memory>

#include "platform/console_buffer.h"
#include "platform/exceptions.h"
#include "platform/program_entry.h"
#include "platform/win32_text.h"

namespace vorlanth {

namespace {

struct TLocalRelease {
  void operator()(wchar_t** memory) const { LocalFree(memory); }
};

// While it lives, a stream that goes to a console writes through a console
// buffer; it gets its own buffer back afterwards.
class TConsoleStream {
 public:
  TConsoleStream(std::ostream& stream, DWORD handleKind) : FStream(stream) {
    const HANDLE handle = GetStdHandle(handleKind);
    DWORD mode = 0;
    // A handle that is no console (a file, a pipe, or none at all) leaves the stream on its own
    // buffer and its UTF-8 bytes.
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return;
    FBuffer = std::make_unique<TConsoleBuffer>(handle);
    // Text already buffered goes out before the swap, so output keeps its order.
    FStream.flush();
    FOwnBuffer = FStream.rdbuf(FBuffer.get());
  }
  ~TConsoleStream() {
    if (!FBuffer) return;
    // What the console buffer still holds is written before the stream gets its own buffer back.
    FStream.flush();
    FStream.rdbuf(FOwnBuffer);
  }
  TConsoleStream(const TConsoleStream&) = delete;
  TConsoleStream& operator=(const TConsoleStream&) = delete;

 private:
  std::ostream& FStream;
  std::unique_ptr<TConsoleBuffer> FBuffer;
  std::streambuf* FOwnBuffer = nullptr;
};

}  // namespace

std::vector<std::string> CommandLineArguments(std::wstring_view commandLine) {
  const std::wstring line(commandLine);
  int count = 0;
  const std::unique_ptr<wchar_t*, TLocalRelease> split(CommandLineToArgvW(line.c_str(), &count));
  if (!split) throw Exception("Cannot read the command line. " + SystemErrorText(GetLastError()));
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8Text(split.get()[i]));
  return arguments;
}

int RunProgram(int /*argc*/, char** /*argv*/, const TProgramBody& body) {
  std::vector<std::string> arguments = CommandLineArguments(GetCommandLineW());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  // The list ends with a null pointer, as main's argv does.
  argv.push_back(nullptr);
  // Both streams are restored when RunProgram returns or raises, err before out.
  const TConsoleStream out(std::cout, STD_OUTPUT_HANDLE);
  const TConsoleStream err(std::cerr, STD_ERROR_HANDLE);
  return body(static_cast<int>(arguments.size()), argv.data());
}

}  // namespace vorlanth
