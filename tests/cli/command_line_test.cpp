/*
 * Tests ParseCommandLine, which turns an argument list into a TCommandLine or throws EUsageError
 * with a message for the user. The first test walks a table of argument lists and compares the
 * result field by field, printing the arguments on failure. The second expects every list to be
 * refused and checks the exact message text.
 */
#include "app/cli/command_line.h"

#include <gtest/gtest.h>

namespace vorlanth {
namespace {

using TArgs = std::vector<std::string>;

// Fields not named in Expected keep their defaults, so each row also asserts that the other
// options stayed at their default values.
struct TParseCase {
  TArgs Arguments;
  TCommandLine Expected;
};

TEST(ParseCommandLine, ReadsOptionsAndPathsInAnyOrder) {
  // Several rules show in these rows. A later option overrides an earlier one: "-j 2 --jobs 5"
  // gives 5 and "-v --quiet" gives quiet. Jobs may be written "-j N", "-jN", "--jobs N" or
  // "--jobs=N". --help wins over paths and even over an unknown option, and it leaves Paths empty.
  // --all turns KeepOrientation on unless --drop-orientation appears, in either order.
  // --drop-orientation alone leaves the rules at their defaults.
  const TParseCase cases[] = {
      {{"a.jpg"}, {.Paths = {"a.jpg"}}},
      {{"--overwrite", "a.jpg", "b.jpg"}, {.Overwrite = true, .Paths = {"a.jpg", "b.jpg"}}},
      {{"a.jpg", "-r", "photos"}, {.Recursive = true, .Paths = {"a.jpg", "photos"}}},
      {{"--recursive", "photos"}, {.Recursive = true, .Paths = {"photos"}}},
      {{"-j", "3", "a.jpg"}, {.Jobs = 3, .Paths = {"a.jpg"}}},
      {{"-j12", "a.jpg"}, {.Jobs = 12, .Paths = {"a.jpg"}}},
      {{"--jobs", "1", "a.jpg"}, {.Jobs = 1, .Paths = {"a.jpg"}}},
      {{"a.jpg", "--jobs=1024"}, {.Jobs = 1024, .Paths = {"a.jpg"}}},
      {{"-j", "2", "--jobs", "5", "a.jpg"}, {.Jobs = 5, .Paths = {"a.jpg"}}},
      // After "--" even names that look like options are paths.
      {{"--", "--overwrite", "-r"}, {.Paths = {"--overwrite", "-r"}}},
      // "-" is standard input; with --stdout one file goes to standard output.
      {{"-", "--drop-orientation"}, {.Options = {.Rules = {}}, .Paths = {"-"}}},
      {{"--stdout", "a.jpg", "-q"}, {.ToStdout = true, .Verbosity = TVerbosity::vbQuiet, .Paths = {"a.jpg"}}},
      {{"--show", "-", "a.jpg"}, {.Mode = TCommandMode::cmShow, .Paths = {"-", "a.jpg"}}},
      {{"-o", "out", "-r", "photos"}, {.Recursive = true, .OutputFolder = "out", .Paths = {"photos"}}},
      {{"--output-dir=out/", "a.jpg"}, {.OutputFolder = "out/", .Paths = {"a.jpg"}}},
      {{"a.jpg", "--help", "--bogus"}, {.Mode = TCommandMode::cmHelp}},
      {{"--version"}, {.Mode = TCommandMode::cmVersion}},
      {{"--show", "a.jpg", "b.jpg"}, {.Mode = TCommandMode::cmShow, .Paths = {"a.jpg", "b.jpg"}}},
      // A turned photo keeps its orientation unless --drop-orientation is given.
      {{"--all", "a.jpg"},
       {.Options = {.Rules = {.RemoveEverything = true, .KeepOrientation = true}}, .Paths = {"a.jpg"}}},
      {{"a.jpg", "--keep-orientation"}, {.Options = {.Rules = {.KeepOrientation = true}}, .Paths = {"a.jpg"}}},
      {{"a.jpg", "--drop-orientation"}, {.Options = {.Rules = {}}, .Paths = {"a.jpg"}}},
      {{"--drop-orientation", "--all", "a.jpg"},
       {.Options = {.Rules = {.RemoveEverything = true}}, .Paths = {"a.jpg"}}},
      {{"--keep-orientation", "--all", "a.jpg"},
       {.Options = {.Rules = {.RemoveEverything = true, .KeepOrientation = true}}, .Paths = {"a.jpg"}}},
      {{"-p", "a.jpg"}, {.Options = {.PreserveTimes = true}, .Paths = {"a.jpg"}}},
      {{"--preserve-times", "-n", "a.jpg"}, {.Options = {.PreserveTimes = true, .DryRun = true}, .Paths = {"a.jpg"}}},
      {{"--dry-run", "--json", "a.jpg"}, {.Options = {.DryRun = true}, .Json = true, .Paths = {"a.jpg"}}},
      {{"--show", "--json", "a.jpg"}, {.Mode = TCommandMode::cmShow, .Json = true, .Paths = {"a.jpg"}}},
      {{"-h", "a.jpg"}, {.Mode = TCommandMode::cmHelp}},
      {{"-q", "a.jpg"}, {.Verbosity = TVerbosity::vbQuiet, .Paths = {"a.jpg"}}},
      {{"--verbose", "a.jpg"}, {.Verbosity = TVerbosity::vbVerbose, .Paths = {"a.jpg"}}},
      {{"-v", "--quiet", "a.jpg"}, {.Verbosity = TVerbosity::vbQuiet, .Paths = {"a.jpg"}}},
      {{"-q", "-v", "a.jpg"}, {.Verbosity = TVerbosity::vbVerbose, .Paths = {"a.jpg"}}},
  };
  for (const auto& c : cases) {
    std::string shown;
    // The arguments joined with spaces, streamed after each failed expectation so it shows which
    // row broke.
    for (const auto& argument : c.Arguments) shown += argument + " ";
    const TCommandLine line = ParseCommandLine(c.Arguments);
    // Each field is checked on its own, so a failure names the field as well as the row.
    EXPECT_EQ(line.Mode, c.Expected.Mode) << shown;
    EXPECT_EQ(line.Overwrite, c.Expected.Overwrite) << shown;
    EXPECT_EQ(line.Recursive, c.Expected.Recursive) << shown;
    EXPECT_EQ(line.ToStdout, c.Expected.ToStdout) << shown;
    EXPECT_EQ(line.OutputFolder, c.Expected.OutputFolder) << shown;
    EXPECT_EQ(line.Jobs, c.Expected.Jobs) << shown;
    EXPECT_EQ(line.Paths, c.Expected.Paths) << shown;
    // Options, which holds the rules, preserve-times and dry-run, is compared as one value,
    // through its own equality.
    EXPECT_EQ(line.Options, c.Expected.Options) << shown;
    EXPECT_EQ(line.Json, c.Expected.Json) << shown;
    EXPECT_EQ(line.Verbosity, c.Expected.Verbosity) << shown;
  }
}

TEST(ParseCommandLine, RefusesWhatItCannotUse) {
  // Combined short flags such as -rj2, -pn and -qv are not split, and each is refused whole as
  // unknown. Flags rejects "=value" when they take no value. Jobs must be a whole number from 1 to
  // 1024, and the text given is quoted back, whether it is empty, negative, has a suffix or
  // overflows. "-" must stand alone, and --stdout takes exactly one file. Options that write
  // files, or that report instead of writing, clash with standard output.
  const std::pair<TArgs, const char*> cases[] = {
      {{}, "no file or folder to clean"},
      {{"--overwrite", "-r"}, "no file or folder to clean"},
      {{"--show"}, "no file to show"},
      {{"--bogus", "a.jpg"}, "unknown option --bogus"},
      {{"-x", "a.jpg"}, "unknown option -x"},
      {{"-rj2", "a.jpg"}, "unknown option -rj2"},
      {{"--overwrite=yes", "a.jpg"}, "--overwrite takes no value"},
      {{"--all=yes", "a.jpg"}, "--all takes no value"},
      {{"-pn", "a.jpg"}, "unknown option -pn"},
      {{"-qv", "a.jpg"}, "unknown option -qv"},
      {{"--quiet=1", "a.jpg"}, "--quiet takes no value"},
      {{"a.jpg", "-j"}, "-j wants a number of jobs"},
      {{"a.jpg", "--jobs"}, "--jobs wants a number of jobs"},
      {{"-j", "0", "a.jpg"}, "--jobs wants a whole number from 1 to 1024, not \"0\""},
      {{"-j1025", "a.jpg"}, "--jobs wants a whole number from 1 to 1024, not \"1025\""},
      {{"--jobs=", "a.jpg"}, "--jobs wants a whole number from 1 to 1024, not \"\""},
      {{"--jobs", "-2", "a.jpg"}, "--jobs wants a whole number from 1 to 1024, not \"-2\""},
      {{"-j", "2x", "a.jpg"}, "--jobs wants a whole number from 1 to 1024, not \"2x\""},
      {{"-j", "99999999999999999999", "a.jpg"},
       "--jobs wants a whole number from 1 to 1024, not \"99999999999999999999\""},
      {{"a.jpg", "-o"}, "-o wants a folder"},
      {{"a.jpg", "--output-dir="}, "--output-dir wants a folder"},
      // A photo that goes to standard output has no name, and takes that output alone.
      {{"-", "a.jpg"}, "- (standard input) is cleaned alone: name no other file with it"},
      {{"a.jpg", "-"}, "- (standard input) is cleaned alone: name no other file with it"},
      {{"--stdout", "a.jpg", "b.jpg"}, "--stdout cleans one file: name only one"},
      {{"--stdout", "a.jpg", "--overwrite"},
       "--overwrite cannot be used when the cleaned photo goes to standard output (- or --stdout)"},
      {{"-", "-r"}, "--recursive cannot be used when the cleaned photo goes to standard output (- or --stdout)"},
      {{"--stdout", "-o", "out", "a.jpg"},
       "--output-dir cannot be used when the cleaned photo goes to standard output (- or --stdout)"},
      {{"-n", "-"}, "--dry-run cannot be used when the cleaned photo goes to standard output (- or --stdout)"},
      {{"-", "--json"}, "--json cannot be used when the cleaned photo goes to standard output (- or --stdout)"},
      {{"--stdout", "-p", "a.jpg"},
       "--preserve-times cannot be used when the cleaned photo goes to standard output (- or --stdout)"},
  };
  for (const auto& [arguments, message] : cases) {
    // Reaching ADD_FAILURE means the list was accepted. Only EUsageError is caught, so any other
    // exception fails the test on its own.
    try {
      ParseCommandLine(arguments);
      ADD_FAILURE() << "accepted: " << message;
    } catch (const EUsageError& e) {
      // The message is compared as C strings through what().
      EXPECT_STREQ(e.what(), message);
    }
  }
}

}  // namespace
}  // namespace vorlanth
