#include "app/cli/cli_texts.h"

#include <utility>

#include "app/cli/quoted_name.h"

namespace vorlanth {

namespace {

std::string Named(std::string_view name, std::string_view text) { return QuotedName(name) + ": " + std::string(text); }

std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

const char* const kHelpText =
    "Usage: vorlanth [--overwrite] [-r|--recursive] [-j N|--jobs N] FILE|FOLDER...\n"
    "       vorlanth --show FILE...\n"
    "Removes the Exif block and its thumbnail from JPEG files without touching the picture.\n"
    "Each FILE is written as NAME_Ex.ext beside it (the extension in lower case); a file whose\n"
    "name already ends in _Ex is rewritten in place.\n"
    "\n"
    "  --overwrite       write each cleaned file over its source; a read-only file\n"
    "                    is not replaced\n"
    "  -r, --recursive   clean the .jpg and .jpeg files in each FOLDER and below it;\n"
    "                    without it, folders are passed over\n"
    "  -j, --jobs N      clean N files at a time (default: one per processor)\n"
    "      --show        list instead what each FILE holds, segment by segment in file\n"
    "                    order, each with what it tells about the person by class\n"
    "                    (location, person, device, time, identifier, picture, text),\n"
    "                    values cut short and control characters escaped; then every\n"
    "                    tag of the first Exif segment (ID, type, count, value)\n"
    "      --help        show this help and stop\n"
    "      --version     show the version and stop\n"
    "\n"
    "A file whose output would replace another file of the batch (its source, or the\n"
    "output of an earlier file) is not cleaned; a file named twice is cleaned once.\n"
    "The path of each written file goes to standard output, one a line, in the order of\n"
    "the arguments; a path that holds a control character (such as a newline) or begins\n"
    "with \" is written in double quotes with C escapes (\\n, \\\", \\\\, \\ooo).\n"
    "Progress, notes, failures and the closing summary (\"3 cleaned, 1 unchanged, 2 failed\")\n"
    "go to standard error.\n"
    "Exit status: 0 when every file was cleaned or copied unchanged (folders, pipes and\n"
    "devices are passed over with a note), 1 when any failed, was refused or does not\n"
    "exist, 2 for bad usage; 130 or 143 when Ctrl-C (SIGINT) or SIGTERM stopped the batch\n"
    "once the file being written is finished or given up; nothing is left half written.\n";

std::string VersionText() { return "vorlanth " VORLANTH_VERSION "\n"; }

std::string ProgramLine(std::string_view text) { return "vorlanth: " + std::string(text); }

const char* const kUsageHint = "Try 'vorlanth --help' for more information.";

std::string UnknownOptionText(std::string_view argument) { return "unknown option " + std::string(argument); }

std::string NoValueWantedText(std::string_view option) { return std::string(option) + " takes no value"; }

std::string ValueMissingText(std::string_view option, std::string_view what) {
  return std::string(option) + " wants " + std::string(what);
}

std::string JobsRangeText(std::string_view given, unsigned maxJobs) {
  return "--jobs wants a whole number from 1 to " + std::to_string(maxJobs) + ", not \"" + std::string(given) + "\"";
}

const char* const kNothingToClean = "no file or folder to clean";
const char* const kNothingToShow = "no file to show";

std::string ProgressLineText(std::size_t index, std::size_t count) {
  return "cleaning " + std::to_string(index) + " of " + std::to_string(count);
}

std::string SummaryText(const TBatchCounts& counts) {
  const std::pair<std::size_t, const char*> parts[] = {
      {counts.Cleaned, "cleaned"},
      {counts.Unchanged, "unchanged"},
      {counts.Failed, "failed"},
  };
  std::string text;
  for (const auto& [count, what] : parts) {
    if (count == 0) continue;
    text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + what;
  }
  return text.empty() ? "nothing cleaned" : text;
}

std::string StoppedText(std::size_t notCleaned) {
  return "stopped; " + Counted(notCleaned, "file", "files") + " not cleaned";
}

std::string NoSuchFileText(std::string_view name) { return Named(name, "no such file"); }

std::string FolderPassedText(std::string_view name, bool recursiveHelps) {
  return Named(name, recursiveHelps ? "a folder, passed over (--recursive cleans the JPEG files in it)"
                                    : "a folder, passed over");
}

std::string SpecialFilePassedText(std::string_view name, std::filesystem::file_type type) {
  using std::filesystem::file_type;
  const char* kind = type == file_type::fifo                                    ? "a named pipe"
                     : type == file_type::socket                                ? "a socket"
                     : type == file_type::character || type == file_type::block ? "a device"
                                                                                : "not a regular file";
  return Named(name, std::string(kind) + ", passed over");
}

std::string NamedTwiceText(std::string_view name, std::string_view earlier) {
  if (name == earlier) return Named(name, "named twice, taken once");
  return Named(name, "the same file as " + QuotedName(earlier) + ", taken once");
}

std::string GoneMeanwhileText(std::string_view name) {
  return Named(name, "no longer a regular file when its turn came");
}

std::string UnreadableFolderText(std::string_view folder, std::string_view reason) {
  return Named(folder, "cannot read this folder: " + std::string(reason));
}

}  // namespace vorlanth
