#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>

namespace vorlanth::test {

// The exit code by which a child says that the system does not allow what
// the test needs (a mount, a change of user).
inline constexpr int kChildCannotRun = 77;

// Runs body in a forked child, for tests that change what the process may
// do (its user, its view of the mounts) without touching the test runner.
// Returns the child's exit code: body's result, 99 for an exception (its
// text goes to stderr), -1 when the child did not exit normally.
inline int RunInChild(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    int code = 99;
    try {
      code = body();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "child: %s\n", e.what());
    }
    std::fflush(nullptr);
    ::_exit(code);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace vorlanth::test
