/*
 * Cleans a single named file or standard input to standard output for the streaming mode.
 * CleanNamedFile and CleanStandardInput open the source and pass it to ProcessStream.
 * RunStreamCommand reports the one outcome through TCleanReport to standard error only, then
 * writes the summary and picks the exit status from its counts.
 */
#include "app/cli/stream_command.h"

#include <exception>
#include <memory>

#include "app/cli/clean_report.h"
#include "app/cli/cli_texts.h"
#include "app/cli/istream_source.h"
#include "app/cli/name_notes.h"
#include "app/cli/progress_line.h"
#include "app/job/file_message.h"
#include "app/job/process_stream.h"
#include "app/job/source_look.h"
#include "platform/binary_standard_streams.h"
#include "platform/cancellation.h"
#include "platform/exceptions.h"
#include "platform/regular_file.h"

namespace vorlanth {

namespace {

TFileResult CleanNamedFile(const std::string& path, const TConsole& console, const TJobOptions& options) {
  // A pipe or a device would block or never end; a folder has no photo.
  if (const TSourceLook look = LookAtSource(path); look.Kind != TSourceKind::skFile) {
    throw EFOpenError(NoFileNote(path, look, false).Text);
  }
  const std::unique_ptr<TFileStream> file = OpenRegularFile(path);
  // A null stream means the path stopped being a regular file between the look and the open.
  if (!file) throw EFOpenError(path + ": no longer a regular file when its turn came");
  return ProcessStream(*file, path, kStandardOutputName, console.Out, options);
}

TFileResult CleanStandardInput(const TConsole& console, const TJobOptions& options) {
  if (console.In == nullptr) throw EReadError("Cannot read standard input");
  UseBinaryStandardInput();
  TIStreamSource source(*console.In);
  return ProcessStream(source, kStandardInputName, kStandardOutputName, console.Out, options);
}

}  // namespace

int RunStreamCommand(const TCommandLine& line, const TConsole& console) {
  // Standard output is switched to binary before anything is written, since it carries the cleaned
  // photo's bytes.
  UseBinaryStandardOutput();
  // The report's paths would go to standard output, which holds the photo:
  // they have no place (an ostream without a buffer takes nothing).
  std::ostream noPaths(nullptr);
  const TConsole report{noPaths, console.Err, false, nullptr};
  TProgressLine err(console.Err, false);
  TCleanReport tell(line, report, err);
  // Only the first path is cleaned here.
  const std::string& path = line.Paths.front();
  const bool fromInput = path == TCommandLine::kStandardInputArgument;
  const std::string name = fromInput ? kStandardInputName : path;
  TJobOptions options = line.Options;
  // ScanOutput is set on a copy, so the command line's own options stay as they were.
  options.ScanOutput = true;
  try {
    const TFileResult result =
        fromInput ? CleanStandardInput(console, options) : CleanNamedFile(path, console, options);
    tell.Processed(name, result);
  } catch (const ECancelled&) {
    // A cancelled clean is told as one file stopped; the summary below is still written.
    tell.Note(ProgramLine(StoppedText(1)));
  } catch (const std::exception& e) {
    tell.Failed(name, MessageNamingFile(name, e.what()));
  }
  tell.Note(SummaryText(tell.Counts()));
  return StatusUnlessCancelled(tell.Counts().Failed != 0 ? kExitFailure : kExitSuccess);
}

}  // namespace vorlanth
