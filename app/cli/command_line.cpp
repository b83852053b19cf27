#include "app/cli/command_line.h"

#include <charconv>

namespace vorlanth {

namespace {

unsigned ParseJobs(const std::string& text) {
  unsigned jobs = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, jobs);
  if (text.empty() || error != std::errc() || stop != end || jobs < 1 || jobs > kMaxJobs) {
    throw EUsageError("--jobs wants a whole number from 1 to " + std::to_string(kMaxJobs) + ", not \"" + text + "\"");
  }
  return jobs;
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  TCommandLine line;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // "-" alone is a name like any other.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      line.Paths.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help") {
      return TCommandLine{.Mode = TCommandMode::cmHelp};
    } else if (argument == "--version") {
      return TCommandLine{.Mode = TCommandMode::cmVersion};
    } else if (argument == "--show") {
      line.Mode = TCommandMode::cmShow;
    } else if (argument == "--overwrite") {
      line.Overwrite = true;
    } else if (argument == "-r" || argument == "--recursive") {
      line.Recursive = true;
    } else if (argument == "-j" || argument == "--jobs") {
      if (++i == arguments.size()) throw EUsageError(argument + " wants a number of jobs");
      line.Jobs = ParseJobs(arguments[i]);
    } else if (argument.starts_with("--jobs=")) {
      line.Jobs = ParseJobs(argument.substr(7));
    } else if (argument.starts_with("-j")) {
      line.Jobs = ParseJobs(argument.substr(2));
    } else {
      throw EUsageError("unknown option " + argument);
    }
  }
  if (line.Paths.empty())
    throw EUsageError(line.Mode == TCommandMode::cmShow ? "no file to show" : "no file or folder to clean");
  return line;
}

}  // namespace vorlanth
