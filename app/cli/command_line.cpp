#include "app/cli/command_line.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "app/cli/cli_texts.h"

namespace vorlanth {

namespace {

// One option of the command line: a new one is a row of kOptions.
struct TOption {
  std::string_view Short;  // "-r"; empty when there is none
  std::string_view Long;   // "--recursive"
  // What the value is, for a message ("a number of jobs"); empty when the
  // option takes none. A value follows as the next argument, after "=" of
  // the long name, or glued to the short one ("-j4").
  std::string_view Value;
  void (*Apply)(TCommandLine& line, const std::string& value);
};

unsigned ParseJobs(const std::string& text) {
  unsigned jobs = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, jobs);
  if (text.empty() || error != std::errc() || stop != end || jobs < 1 || jobs > kMaxJobs) {
    throw EUsageError(JobsRangeText(text, kMaxJobs));
  }
  return jobs;
}

constexpr TOption kOptions[] = {
    {"-h", "--help", "", [](TCommandLine& line, const std::string&) { line.Mode = TCommandMode::cmHelp; }},
    {"", "--version", "", [](TCommandLine& line, const std::string&) { line.Mode = TCommandMode::cmVersion; }},
    {"", "--show", "", [](TCommandLine& line, const std::string&) { line.Mode = TCommandMode::cmShow; }},
    {"", "--overwrite", "", [](TCommandLine& line, const std::string&) { line.Overwrite = true; }},
    {"-r", "--recursive", "", [](TCommandLine& line, const std::string&) { line.Recursive = true; }},
    {"", "--stdout", "", [](TCommandLine& line, const std::string&) { line.ToStdout = true; }},
    {"-o", "--output-dir", "a folder",
     [](TCommandLine& line, const std::string& value) {
       if (value.empty()) throw EUsageError(ValueMissingText("--output-dir", "a folder"));
       line.OutputFolder = value;
     }},
    {"-j", "--jobs", "a number of jobs",
     [](TCommandLine& line, const std::string& value) { line.Jobs = ParseJobs(value); }},
    {"", "--all", "", [](TCommandLine& line, const std::string&) { line.Options.Rules.RemoveEverything = true; }},
    {"", "--keep-orientation", "",
     [](TCommandLine& line, const std::string&) { line.Options.Rules.KeepOrientation = true; }},
    {"", "--drop-orientation", "",
     [](TCommandLine& line, const std::string&) { line.Options.Rules.KeepOrientation = false; }},
    {"-p", "--preserve-times", "", [](TCommandLine& line, const std::string&) { line.Options.PreserveTimes = true; }},
    {"-n", "--dry-run", "", [](TCommandLine& line, const std::string&) { line.Options.DryRun = true; }},
    {"", "--json", "", [](TCommandLine& line, const std::string&) { line.Json = true; }},
    {"", "--raw", "", [](TCommandLine& line, const std::string&) { line.Raw = true; }},
    {"-q", "--quiet", "", [](TCommandLine& line, const std::string&) { line.Verbosity = TVerbosity::vbQuiet; }},
    {"-v", "--verbose", "", [](TCommandLine& line, const std::string&) { line.Verbosity = TVerbosity::vbVerbose; }},
};

// Help and version answer at once, whatever else is asked.
bool EndsReading(TCommandMode mode) { return mode == TCommandMode::cmHelp || mode == TCommandMode::cmVersion; }

// The option that argument names and the value glued to it, if any.
struct TFound {
  const TOption* Option = nullptr;
  std::string_view Spelled;
  std::optional<std::string> GluedValue;
};

TFound FindOption(const std::string& argument) {
  const bool isLong = argument.starts_with("--");
  const std::size_t nameEnd = isLong ? argument.find('=') : std::min<std::size_t>(2, argument.size());
  const std::string_view name = std::string_view(argument).substr(0, nameEnd);
  for (const TOption& option : kOptions) {
    if (name != (isLong ? option.Long : option.Short)) continue;
    TFound found{&option, name, std::nullopt};
    if (nameEnd < argument.size()) found.GluedValue = argument.substr(nameEnd + (isLong ? 1 : 0));
    // Short options are not bundled: "-rj2" is no option.
    if (found.GluedValue && option.Value.empty()) {
      throw EUsageError(isLong ? NoValueWantedText(name) : UnknownOptionText(argument));
    }
    return found;
  }
  throw EUsageError(UnknownOptionText(argument));
}

// A photo that goes to standard output has no file name of its own, and
// standard output is taken.
void CheckStreamOptions(const TCommandLine& line) {
  const bool fromInput = std::ranges::find(line.Paths, TCommandLine::kStandardInputArgument) != line.Paths.end();
  if (line.Mode != TCommandMode::cmClean || (!line.ToStdout && !fromInput)) return;
  if (line.Paths.size() > 1) throw EUsageError(fromInput ? kStandardInputAloneText : kStdoutOneFileText);
  const std::pair<bool, const char*> refused[] = {
      {line.Overwrite, "--overwrite"},
      {line.Recursive, "--recursive"},
      {!line.OutputFolder.empty(), "--output-dir"},
      {line.Options.DryRun, "--dry-run"},
      {line.Json, "--json"},
      {line.Options.PreserveTimes, "--preserve-times"},
  };
  for (const auto& [given, option] : refused) {
    if (given) throw EUsageError(NotWithStreamText(option));
  }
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
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    const TFound found = FindOption(argument);
    std::string value;
    if (found.GluedValue) {
      value = *found.GluedValue;
    } else if (!found.Option->Value.empty()) {
      if (++i == arguments.size()) throw EUsageError(ValueMissingText(found.Spelled, found.Option->Value));
      value = arguments[i];
    }
    found.Option->Apply(line, value);
    if (EndsReading(line.Mode)) return TCommandLine{.Mode = line.Mode};
  }
  if (line.Paths.empty()) throw EUsageError(line.Mode == TCommandMode::cmShow ? kNothingToShow : kNothingToClean);
  CheckStreamOptions(line);
  if (line.Overwrite && !line.OutputFolder.empty()) throw EUsageError(kOverwriteAndOutputFolderText);
  return line;
}

}  // namespace vorlanth
