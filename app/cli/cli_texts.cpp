/*
 * Builds every message the command line writes, from fixed words and the names given. Named puts a
 * quoted name before a text, and Counted picks singular or plural. PartsText builds both the dry
 * run's line and the verbose line, so the two share one shape.
 */
#include "app/cli/cli_texts.h"

#include <utility>

#include "app/cli/quoted_name.h"

namespace vorlanth {

namespace {

// Only the name goes through QuotedName; the text is added as it stands, so a text that holds a
// second name must quote it itself, as NamedTwiceText and EarlierOutputText do.
std::string Named(std::string_view name, std::string_view text) { return QuotedName(name) + ": " + std::string(text); }

std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
  // Counted(1, "file", "files") gives "1 file"; any other count, 0 included, takes the plural: "0
  // files".
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// "NAME: removed A, B; kept C", each part "nothing" when empty.
std::string PartsText(std::string_view name, std::string_view removedVerb, const std::vector<std::string>& removed,
                      std::string_view keptVerb, std::string_view summary) {
  std::string list;
  // The parts are joined with ", " and no leading separator: {"Exif", "comment"} gives "Exif,
  // comment".
  for (const std::string& part : removed) list += (list.empty() ? "" : ", ") + part;
  // An empty list and an empty summary each become "nothing". PartsText("IMG_1.jpg", "removed",
  // {}, "kept", "") gives the quoted name, then ": removed nothing; kept nothing".
  return Named(name, std::string(removedVerb) + " " + (list.empty() ? std::string("nothing") : list) + "; " +
                         std::string(keptVerb) + " " +
                         (summary.empty() ? std::string("nothing") : std::string(summary)));
}

}  // namespace

// A C string literal, so each doubled backslash writes one backslash: \\n in the source shows as
// \n in the help.
const char* const kHelpText =
    "Usage: vorlanth [--overwrite|-o DIR] [-r|--recursive] [-j N|--jobs N] FILE|FOLDER...\n"
    "                [--all] [--drop-orientation] [-p|--preserve-times] [-n|--dry-run] [--json]\n"
    "                [-q|--quiet] [-v|--verbose]\n"
    "       vorlanth [--all] [--drop-orientation] [-q|-v] - | --stdout FILE\n"
    "       vorlanth --show [--raw] [--json] FILE|-...\n"
    "Removes the Exif block and its thumbnail from JPEG, PNG, WebP, HEIC and AVIF files\n"
    "without touching the picture.\n"
    "Each FILE is written as NAME_Ex.ext beside it (the extension in lower case); a file whose\n"
    "name already ends in _Ex is rewritten in place.\n"
    "\n"
    "  --overwrite          write each cleaned file over its source; a read-only file\n"
    "                       is not replaced\n"
    "  -o, --output-dir DIR write each output into DIR under its source's own name (no\n"
    "                       _Ex: the folder keeps outputs and sources apart); with -r\n"
    "                       at its place in the tree below the folder named. A missing\n"
    "                       DIR is made (not its parents), as cp -r and rsync do; DIR\n"
    "                       may not be a folder of the batch's photos or lie in a\n"
    "                       folder that -r searches\n"
    "  -                    as FILE, the only one: read a photo of any format cleaned\n"
    "                       from standard input (a pipe too) and write the cleaned photo\n"
    "                       to standard output\n"
    "      --stdout         clean the one FILE given to standard output\n"
    "  -r, --recursive      clean the .jpg, .jpeg, .png, .webp, .heic, .heif and .avif files\n"
    "                       in each FOLDER and below it; without it, folders are passed over\n"
    "  -j, --jobs N         clean N files at a time (default: one per processor)\n"
    "      --all            remove everything the picture does not need to be shown:\n"
    "                       keep only JFIF, the ICC profile, Adobe's colour transform and\n"
    "                       the picture's own segments (in PNG and WebP files, its own\n"
    "                       chunks and colour; in HEIC and AVIF files, its picture items\n"
    "                       and what they need of their properties); end the file at the\n"
    "                       picture's end.\n"
    "                       A file in which the leak scan still finds anything fails\n"
    "      --drop-orientation  remove a turned photo's orientation too; by default it\n"
    "                       stays (an Orientation other than 1) in an Exif block that\n"
    "                       holds nothing else, also with --all (--keep-orientation)\n"
    "  -p, --preserve-times give each output the source's access and modification times\n"
    "  -n, --dry-run        write nothing: tell for each file what would be removed and\n"
    "                       what would remain\n"
    "      --json           write one JSON object per file on standard output instead\n"
    "  -q, --quiet          write only failures on standard error (no notes, no\n"
    "                       \"keeps:\" lines, no progress, no closing count)\n"
    "  -v, --verbose        also write for each file on standard error what was removed\n"
    "                       and what was kept: \"IMG_1.jpg: removed Exif; kept nothing\"\n"
    "      --show           list instead what each FILE holds, segment by segment in file\n"
    "                       order, each with what it tells about the person by class\n"
    "                       (location, person, device, time, identifier, picture, text),\n"
    "                       values cut short and control characters escaped; then every\n"
    "                       tag of the first Exif segment. Values read as a person reads\n"
    "                       them: GPS positions as degrees, minutes, seconds with their\n"
    "                       reference and as decimal degrees, dates, fractions as\n"
    "                       numbers, the orientation in words; tags by name\n"
    "      --raw            with --show: tags by ID, type and count, and every value as\n"
    "                       the file holds it\n"
    "  -h, --help           show this help and stop\n"
    "      --version        show the version and stop\n"
    "\n"
    "A file whose output would replace another file of the batch (its source, or the\n"
    "output of an earlier file) is not cleaned; a file named twice is cleaned once.\n"
    "NAME_Ex.ext beside its NAME.ext in the batch is the output of an earlier run: it is\n"
    "no photo to clean, and the new output of NAME.ext replaces it, so a run done again\n"
    "gives the same files. A file named NAME_Ex.ext alone is cleaned in place, with a note.\n"
    "The path of each written file goes to standard output, one a line, in the order of\n"
    "the arguments; a path that holds a control character (such as a newline) or begins\n"
    "with \" is written in double quotes with C escapes (\\n, \\\", \\\\, \\ooo).\n"
    "With - or --stdout standard output holds the photo alone; the report goes to\n"
    "standard error, its \"keeps:\" line naming standard output.\n"
    "Each output is read with a leak scan; one that still carries personal data gets a\n"
    "line such as \"IMG_1_Ex.jpg keeps: location (XMP), text (comment)\" (the classes are\n"
    "location, person, device, time, identifier, picture and text, each with the parts\n"
    "of the file that hold it).\n"
    "Progress, notes, failures, those lines and the closing summary (\"3 cleaned,\n"
    "1 unchanged, 2 failed, 2 still carry data\") go to standard error.\n"
    "With --json each line of standard output is one file's object: input, output, status\n"
    "(cleaned, unchanged, failed or passed over), dry_run, removed, left (each class with\n"
    "its parts), notes and error; with --show, input, status, segments (each part with\n"
    "its findings: class, name, value as the file holds it, readable as --show shows it)\n"
    "and error. Bytes of a name that are no UTF-8 are written as \\udcXX (XX the byte),\n"
    "as Python's surrogateescape reads them.\n"
    "Exit status: 0 when every file was cleaned or copied unchanged (folders, pipes and\n"
    "devices are passed over with a note), 1 when any failed, was refused or does not\n"
    "exist (a refused - or --stdout photo writes nothing), 2 for bad usage or a refused\n"
    "-o DIR; 130 or 143 when Ctrl-C (SIGINT) or SIGTERM stopped the batch\n"
    "once the file being written is finished or given up; nothing is left half written.\n";

// VORLANTH_VERSION must expand to a string literal, because it is joined to its neighbours by
// adjacent literal concatenation.
std::string VersionText() { return "vorlanth " VORLANTH_VERSION "\n"; }

std::string ProgramLine(std::string_view text) { return "vorlanth: " + std::string(text); }

const char* const kUsageHint = "Try 'vorlanth --help' for more information.";

std::string UnknownOptionText(std::string_view argument) { return "unknown option " + std::string(argument); }

std::string NoValueWantedText(std::string_view option) { return std::string(option) + " takes no value"; }

std::string ValueMissingText(std::string_view option, std::string_view what) {
  return std::string(option) + " wants " + std::string(what);
}

// JobsRangeText("0", 64) gives: --jobs wants a whole number from 1 to 64, not "0". The given text
// is quoted as typed, so an empty value shows as "".
std::string JobsRangeText(std::string_view given, unsigned maxJobs) {
  return "--jobs wants a whole number from 1 to " + std::to_string(maxJobs) + ", not \"" + std::string(given) + "\"";
}

const char* const kNothingToClean = "no file or folder to clean";
const char* const kNothingToShow = "no file to show";

const char* const kStandardInputAloneText = "- (standard input) is cleaned alone: name no other file with it";
const char* const kStdoutOneFileText = "--stdout cleans one file: name only one";

// Used for each option CheckStreamOptions refuses with - or --stdout, such as "--json cannot be
// used when…".
std::string NotWithStreamText(std::string_view option) {
  return std::string(option) + " cannot be used when the cleaned photo goes to standard output (- or --stdout)";
}

const char* const kOverwriteAndOutputFolderText =
    "--overwrite and --output-dir ask for two places: the outputs go either over their sources or into the folder";

const char* const kStandardInputName = "standard input";
const char* const kStandardOutputName = "standard output";

// index counts from 1: the callback passes place + 1.
std::string ProgressLineText(std::size_t index, std::size_t count) {
  return "cleaning " + std::to_string(index) + " of " + std::to_string(count);
}

std::string SummaryText(const TBatchCounts& counts, bool dryRun) {
  // A dry run always uses the plural form; otherwise the form follows StillCarrying, so 1 gives
  // "still carries data".
  const char* carry = dryRun                      ? "would still carry data"
                      : counts.StillCarrying == 1 ? "still carries data"
                                                  : "still carry data";
  const std::pair<std::size_t, const char*> parts[] = {
      {counts.Cleaned, dryRun ? "to clean" : "cleaned"},
      {counts.Unchanged, "unchanged"},
      {counts.Failed, "failed"},
      {counts.StillCarrying, carry},
  };
  std::string text;
  // Zero counts are skipped. Cleaned 3, Unchanged 0, Failed 2 and StillCarrying 1 give "3 cleaned,
  // 2 failed, 1 still carries data".
  for (const auto& [count, what] : parts) {
    if (count == 0) continue;
    text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + what;
  }
  // With every count zero the text is "nothing cleaned", and a dry run's becomes "dry run, nothing
  // written: nothing cleaned".
  if (text.empty()) text = "nothing cleaned";
  return dryRun ? "dry run, nothing written: " + text : text;
}

std::string KeepsText(std::string_view outputName, std::string_view summary) {
  return QuotedName(outputName) + " keeps: " + std::string(summary);
}

std::string DryRunText(std::string_view name, const std::vector<std::string>& removed, std::string_view summary) {
  return PartsText(name, "would remove", removed, "would keep", summary);
}

std::string CleanedPartsText(std::string_view name, const std::vector<std::string>& removed, std::string_view summary) {
  return PartsText(name, "removed", removed, "kept", summary);
}

// StoppedText(1) gives "stopped; 1 file not cleaned", and StoppedText(3) gives "stopped; 3 files
// not cleaned".
std::string StoppedText(std::size_t notCleaned) {
  return "stopped; " + Counted(notCleaned, "file", "files") + " not cleaned";
}

std::string NoSuchFileText(std::string_view name) { return Named(name, "no such file"); }

std::string FolderPassedText(std::string_view name, bool recursiveHelps) {
  // recursiveHelps is true only when -r was not given, so the hint never appears in a recursive
  // run.
  return Named(name, recursiveHelps ? "a folder, passed over (--recursive cleans the picture files in it)"
                                    : "a folder, passed over");
}

std::string SpecialFilePassedText(std::string_view name, std::filesystem::file_type type) {
  using std::filesystem::file_type;
  // Character and block devices both read "a device"; any other type that reaches here reads "not
  // a regular file".
  const char* kind = type == file_type::fifo                                    ? "a named pipe"
                     : type == file_type::socket                                ? "a socket"
                     : type == file_type::character || type == file_type::block ? "a device"
                                                                                : "not a regular file";
  return Named(name, std::string(kind) + ", passed over");
}

std::string NamedTwiceText(std::string_view name, std::string_view earlier) {
  // The same spelling named twice gets a short note; a different spelling of the same file names
  // the earlier one it matched.
  if (name == earlier) return Named(name, "named twice, taken once");
  return Named(name, "the same file as " + QuotedName(earlier) + ", taken once");
}

std::string EarlierOutputText(std::string_view name, std::string_view source) {
  return Named(name, "the output of an earlier run for " + QuotedName(source) + ", replaced by its new output");
}

std::string InPlaceByNameText(std::string_view name) {
  return Named(name, "its name ends in _Ex, so it is cleaned in place");
}

std::string GoneMeanwhileText(std::string_view name) {
  // Used when a job reports that it did not process a file that planning had found.
  return Named(name, "no longer a regular file when its turn came");
}

std::string UnreadableFolderText(std::string_view folder, std::string_view reason) {
  return Named(folder, "cannot read this folder: " + std::string(reason));
}

}  // namespace vorlanth
