#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorlanth::test {

// The command-line program as built beside the tests.
inline std::string CommandLineProgram() { return VORLANTH_CLI_PROGRAM; }

// How a program run ended.
struct TProgramEnd {
  // The exit status, or -1 when a signal ended it.
  int Status = -1;
  int Signal = 0;
  std::string Out;
  std::string Err;
  // Its peak resident size, in KiB.
  long MaxResidentKiB = 0;
};

// A program started in a child process of its own (a fresh process, so its
// peak memory is its own), its standard output and error read through pipes.
// With input, its standard input is a pipe (which cannot seek) that is fed
// input while its output is read, then closed; else it shares the tests'.
class TRunningProgram {
 public:
  explicit TRunningProgram(const std::vector<std::string>& arguments,
                           const std::optional<std::string>& input = std::nullopt)
      : FInText(input.value_or("")) {
    int out[2];
    int err[2];
    int in[2] = {-1, -1};
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("cannot make pipes");
    if (input && ::pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("cannot make pipes");
    // A program that stops reading its input must not end the tests.
    if (input) std::signal(SIGPIPE, SIG_IGN);
    std::fflush(nullptr);
    FPid = ::fork();
    if (FPid < 0) throw std::runtime_error("cannot fork");
    if (FPid == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::dup2(err[1], STDERR_FILENO);
      if (input) {
        ::dup2(in[0], STDIN_FILENO);
        ::close(in[0]);
        ::close(in[1]);
        std::signal(SIGPIPE, SIG_DFL);
      }
      for (const int handle : {out[0], out[1], err[0], err[1]}) ::close(handle);
      std::vector<char*> argv;
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    FOut = out[0];
    FErr = err[0];
    if (input) {
      ::close(in[0]);
      FIn = in[1];
      ::fcntl(FIn, F_SETFL, O_NONBLOCK);
      FeedInput();
    }
  }
  ~TRunningProgram() {
    if (FIn >= 0) ::close(FIn);
    if (FPid > 0) {
      ::kill(FPid, SIGKILL);
      Wait();
    }
  }
  TRunningProgram(const TRunningProgram&) = delete;
  TRunningProgram& operator=(const TRunningProgram&) = delete;

  pid_t Pid() const { return FPid; }
  void Signal(int signal) { ::kill(FPid, signal); }

  // Reads its output until it holds lines lines, the program closed it, or
  // patience ran out; false in the last two cases.
  bool WaitForLines(std::size_t lines, std::chrono::seconds patience = std::chrono::seconds(60)) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (LineCount() < lines) {
      if (std::chrono::steady_clock::now() > end || !ReadSome(100)) return false;
    }
    return true;
  }

  // Waits for the end of the program, reading all it writes.
  TProgramEnd Wait() {
    while (ReadSome(-1)) {
    }
    if (FIn >= 0) ::close(FIn);
    FIn = -1;
    int status = 0;
    struct rusage usage {};
    ::wait4(FPid, &status, 0, &usage);
    FPid = -1;
    TProgramEnd end{-1, 0, FOutText, FErrText, usage.ru_maxrss};
    if (WIFEXITED(status)) end.Status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.Signal = WTERMSIG(status);
    return end;
  }

 private:
  std::size_t LineCount() const {
    std::size_t count = 0;
    for (const char c : FOutText) count += c == '\n';
    return count;
  }

  // Writes what the input pipe takes now; closes it once all is written or
  // the program closed its end.
  void FeedInput() {
    while (FIn >= 0 && FInWritten < FInText.size()) {
      const ssize_t n = ::write(FIn, FInText.data() + FInWritten, FInText.size() - FInWritten);
      if (n < 0 && errno == EAGAIN) return;
      if (n <= 0) break;
      FInWritten += static_cast<std::size_t>(n);
    }
    if (FIn >= 0) ::close(FIn);
    FIn = -1;
  }

  // Reads what is there within timeout milliseconds (-1: waits), feeding the
  // input meanwhile; false once both output pipes are closed.
  bool ReadSome(int timeout) {
    if (FOut < 0 && FErr < 0) return false;
    // poll passes over negative handles: those of closed pipes.
    pollfd handles[3] = {{FOut, POLLIN, 0}, {FErr, POLLIN, 0}, {FIn, POLLOUT, 0}};
    if (::poll(handles, 3, timeout) <= 0) return true;
    if (handles[2].revents != 0) FeedInput();
    char buffer[4096];
    for (int i = 0; i < 2; ++i) {
      if (handles[i].revents == 0) continue;
      int& handle = i == 0 ? FOut : FErr;
      const ssize_t n = ::read(handle, buffer, sizeof buffer);
      if (n > 0) {
        (i == 0 ? FOutText : FErrText).append(buffer, static_cast<std::size_t>(n));
      } else {
        ::close(handle);
        handle = -1;
      }
    }
    return true;
  }

  pid_t FPid = -1;
  int FOut = -1;
  int FErr = -1;
  int FIn = -1;
  std::string FInText;
  std::size_t FInWritten = 0;
  std::string FOutText;
  std::string FErrText;
};

// Runs the program to its end, its standard input a pipe fed input when given.
inline TProgramEnd RunProgram(const std::vector<std::string>& arguments,
                              const std::optional<std::string>& input = std::nullopt) {
  TRunningProgram program(arguments, input);
  return program.Wait();
}

}  // namespace vorlanth::test
