#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/cli/run_command_line.h"

namespace vorlanth::test {

// What a run of the command line, in this process, wrote and returned.
struct TCommandLineRun {
  int Status;
  std::string Out;
  std::string Err;
};

// Runs the command line on arguments (the program's name is put in front)
// with job cleaning each file; errIsTerminal: standard error is watched.
inline TCommandLineRun RunVorlanth(std::vector<std::string> arguments, const TFileJobWithOptions& job,
                                   bool errIsTerminal = false) {
  arguments.insert(arguments.begin(), "vorlanth");
  std::vector<const char*> argv;
  for (const auto& argument : arguments) argv.push_back(argument.c_str());
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), job, {out, err, errIsTerminal});
  return {status, out.str(), err.str()};
}

// The same with a job that knows no options: a file fails when the command
// line asks for any beyond the leak scan of the output, so that no test
// believes it ran an option that its job never saw.
inline TCommandLineRun RunVorlanth(std::vector<std::string> arguments, const TFileJob& job,
                                   bool errIsTerminal = false) {
  const TFileJobWithOptions withOptions = [job](const std::string& fileName, bool overwrite,
                                                const TJobOptions& options) {
    if (options != TJobOptions{.ScanOutput = options.ScanOutput}) {
      throw std::logic_error("this test's job takes no options");
    }
    return job(fileName, overwrite);
  };
  return RunVorlanth(std::move(arguments), withOptions, errIsTerminal);
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

}  // namespace vorlanth::test
