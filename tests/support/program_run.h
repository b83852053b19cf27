#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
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
class TRunningProgram {
 public:
  explicit TRunningProgram(const std::vector<std::string>& arguments) {
    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("cannot make pipes");
    std::fflush(nullptr);
    FPid = ::fork();
    if (FPid < 0) throw std::runtime_error("cannot fork");
    if (FPid == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::dup2(err[1], STDERR_FILENO);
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
  }
  ~TRunningProgram() {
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

  // Reads what is there within timeout milliseconds (-1: waits); false once
  // both pipes are closed.
  bool ReadSome(int timeout) {
    if (FOut < 0 && FErr < 0) return false;
    // poll passes over negative handles: those of closed pipes.
    pollfd handles[2] = {{FOut, POLLIN, 0}, {FErr, POLLIN, 0}};
    if (::poll(handles, 2, timeout) <= 0) return true;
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
  std::string FOutText;
  std::string FErrText;
};

// Runs the program to its end.
inline TProgramEnd RunProgram(const std::vector<std::string>& arguments) {
  TRunningProgram program(arguments);
  return program.Wait();
}

}  // namespace vorlanth::test
