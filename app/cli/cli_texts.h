#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/batch_counts.h"

namespace vorlanth {

// Every text the command line writes of its own, in English whatever the
// locale. Names in them are written with QuotedName.

// The help (--help) and the version (--version), each with its final newline.
extern const char* const kHelpText;
std::string VersionText();

// A line on standard error: the program's name in front.
std::string ProgramLine(std::string_view text);
// After a usage error.
extern const char* const kUsageHint;

// Usage errors.
std::string UnknownOptionText(std::string_view argument);
std::string NoValueWantedText(std::string_view option);
std::string ValueMissingText(std::string_view option, std::string_view what);
std::string JobsRangeText(std::string_view given, unsigned maxJobs);
extern const char* const kNothingToClean;
extern const char* const kNothingToShow;
// Cleanings that write to standard output.
extern const char* const kStandardInputAloneText;
extern const char* const kStdoutOneFileText;
std::string NotWithStreamText(std::string_view option);
extern const char* const kOverwriteAndOutputFolderText;
// What the stream filter calls its input and its output in messages.
extern const char* const kStandardInputName;
extern const char* const kStandardOutputName;

// "cleaning 2 of 10": file number index of count is due.
std::string ProgressLineText(std::size_t index, std::size_t count);
// "3 cleaned, 1 unchanged, 2 failed, 2 still carry data": the counts that
// are not zero, or "nothing cleaned". A dry run's begins with "dry run,
// nothing written: " and counts "to clean" and "would still carry data".
std::string SummaryText(const TBatchCounts& counts, bool dryRun = false);
// "IMG_1_Ex.jpg keeps: location (XMP), text (comment)": an output that
// still carries what the leak scan finds, summary as LeakSummary gives it.
std::string KeepsText(std::string_view outputName, std::string_view summary);
// A dry run's line for a file: "IMG_1.jpg: would remove Exif, comment;
// would keep location (XMP)", each part "nothing" when empty.
std::string DryRunText(std::string_view name, const std::vector<std::string>& removed, std::string_view summary);
// The same told of a written file (-v): "IMG_1.jpg: removed Exif, comment;
// kept location (XMP)".
std::string CleanedPartsText(std::string_view name, const std::vector<std::string>& removed, std::string_view summary);
// A cancellation stopped the batch with files left.
std::string StoppedText(std::size_t notCleaned);

// Names that give no file to work on.
std::string NoSuchFileText(std::string_view name);
// recursiveHelps: --recursive would have cleaned the folder's photos.
std::string FolderPassedText(std::string_view name, bool recursiveHelps);
// A pipe, a device or a socket.
std::string SpecialFilePassedText(std::string_view name, std::filesystem::file_type type);
std::string NamedTwiceText(std::string_view name, std::string_view earlier);
// NAME_Ex.jpg beside NAME.jpg in the batch: the output of an earlier run.
std::string EarlierOutputText(std::string_view name, std::string_view source);
// A file whose name ends in _Ex is its own output.
std::string InPlaceByNameText(std::string_view name);
// The job passed over a file that the plan found: it went, or changed, meanwhile.
std::string GoneMeanwhileText(std::string_view name);
std::string UnreadableFolderText(std::string_view folder, std::string_view reason);

}  // namespace vorlanth
