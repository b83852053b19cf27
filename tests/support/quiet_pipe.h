#pragma once

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace vorlanth::test {

// A pipe the test holds open and lends a program as its standard input: the
// program gets the bytes written first and then nothing, as from a writer
// that went quiet, until the pipe is closed with the test's end of it.
class TQuietPipe {
 public:
  explicit TQuietPipe(std::span<const std::uint8_t> first) {
    if (::pipe2(FEnds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    if (::write(FEnds[1], first.data(), first.size()) != static_cast<ssize_t>(first.size())) {
      throw std::runtime_error("cannot fill the pipe");
    }
  }
  ~TQuietPipe() {
    ::close(FEnds[0]);
    ::close(FEnds[1]);
  }
  TQuietPipe(const TQuietPipe&) = delete;
  TQuietPipe& operator=(const TQuietPipe&) = delete;

  // The program started with the pipe as its standard input: the test's own
  // is lent to it for the start.
  std::unique_ptr<TRunningProgram> Start(const std::vector<std::string>& arguments) const {
    const int ownInput = ::dup(STDIN_FILENO);
    ::dup2(FEnds[0], STDIN_FILENO);
    auto program = std::make_unique<TRunningProgram>(arguments);
    ::dup2(ownInput, STDIN_FILENO);
    ::close(ownInput);
    return program;
  }

  int ReadEnd() const { return FEnds[0]; }

 private:
  int FEnds[2] = {-1, -1};
};

struct TBoundedEnd {
  // False when the program was still running after the patience given and
  // the test ended it.
  bool Ended = false;
  TProgramEnd End;
};

// Waits for the program's end, at most patience long, so that a program
// that waits for ever fails the test instead of hanging it.
inline TBoundedEnd WaitAtMost(TRunningProgram& program, std::chrono::seconds patience) {
  auto ending = std::async(std::launch::async, [&program] { return program.Wait(); });
  TBoundedEnd bounded;
  bounded.Ended = ending.wait_for(patience) == std::future_status::ready;
  if (!bounded.Ended) program.Signal(SIGKILL);
  bounded.End = ending.get();
  return bounded;
}

}  // namespace vorlanth::test
