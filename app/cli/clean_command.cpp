#include "app/cli/clean_command.h"

#include <algorithm>
#include <exception>
#include <thread>

#include "app/cli/file_list.h"
#include "app/cli/parallel_jobs.h"
#include "app/cli/progress_line.h"
#include "app/job/batch_texts.h"
#include "app/job/file_message.h"
#include "platform/cancellation.h"

namespace vorlanth {

namespace {

unsigned ProcessorCount() { return std::max(std::thread::hardware_concurrency(), 1u); }

std::string Note(const std::string& path, const std::string& text) { return "vorlanth: " + path + ": " + text; }

}  // namespace

int RunCleanCommand(const TCommandLine& line, const TFileJob& job, const TConsole& console) {
  TProgressLine progress(console.Err, console.ErrIsTerminal);
  bool failed = false;
  const TFileList list = CollectFiles(line.Paths, line.Recursive);
  for (const std::string& folder : list.PassedFolders) {
    progress.WriteLine(Note(folder, "a folder, passed over (--recursive cleans the JPEG files in it)"));
  }
  for (const TFileList::TFailure& failure : list.Failures) {
    progress.WriteLine(Note(failure.Path, failure.Message));
    failed = true;
  }

  std::size_t processed = 0;
  std::size_t cancelled = 0;
  const unsigned jobs = line.Jobs != 0 ? line.Jobs : ProcessorCount();
  RunFileJobs(list.Files, line.Overwrite, jobs, job, [&](std::size_t index, std::future<TFileResult>& outcome) {
    const std::string& file = list.Files[index];
    progress.Show(ProgressText(index + 1, list.Files.size()));
    try {
      const TFileResult result = outcome.get();
      for (const std::string& note : result.Notes) progress.WriteLine("vorlanth: " + note);
      if (result.Processed()) {
        ++processed;
        progress.Hide();
        // At once, so that a batch stopped by force has told every file it wrote.
        console.Out << result.OutputFileName << '\n' << std::flush;
      } else {
        progress.WriteLine(Note(file, "not an existing file, passed over"));
      }
    } catch (const ECancelled&) {
      ++cancelled;
    } catch (const std::exception& e) {
      failed = true;
      progress.WriteLine("vorlanth: " + MessageNamingFile(file, e.what()));
    }
  });
  if (cancelled != 0) progress.WriteLine("vorlanth: stopped; " + std::to_string(cancelled) + " files not cleaned");
  progress.WriteLine(ClosingText(processed));
  return StatusUnlessCancelled(failed ? kExitFailure : kExitSuccess);
}

}  // namespace vorlanth
