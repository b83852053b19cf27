/*
 * Runs one cleaning batch from start to end. It checks the output folder, collects the files,
 * plans each name with PlanBatch, and hands only the names planned psClean to RunFileJobs. The
 * outcomes come back through a callback that reports them through TCleanReport. Names that are not
 * cleaned are told between those outcomes, so everything appears in argument order. The report's
 * lock guards the console and the shared `told` index, because job threads call report.Named
 * through options.OutputNamed while the callback writes.
 */
#include "app/cli/clean_command.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "app/cli/clean_report.h"
#include "app/cli/cli_texts.h"
#include "app/cli/name_notes.h"
#include "app/cli/parallel_jobs.h"
#include "app/cli/progress_line.h"
#include "app/cli/quoted_name.h"
#include "app/job/batch_plan.h"
#include "app/job/file_list.h"
#include "app/job/file_message.h"
#include "app/job/output_folder.h"
#include "platform/cancellation.h"
#include "platform/exceptions.h"

namespace vorlanth {

namespace {

// hardware_concurrency may give 0 when the count is unknown, so at least one job always runs.
unsigned ProcessorCount() { return std::max(std::thread::hardware_concurrency(), 1u); }

// Tells what the plan decided for a name that is not cleaned.
void TellPlanned(const std::vector<std::string>& files, std::size_t index, const TPlannedName& planned, bool recursive,
                 TCleanReport& report) {
  // planned.Earlier is an index into the same files vector, so the earlier name is read from it.
  const std::string& file = files[index];
  switch (planned.Step) {
    case TPlanStep::psRefused:
      report.Failed(file, planned.Refusal);
      return;
    case TPlanStep::psRepeated:
      report.Note(ProgramLine(NamedTwiceText(file, files[planned.Earlier])));
      return;
    case TPlanStep::psEarlierOutput:
      report.Note(ProgramLine(EarlierOutputText(file, files[planned.Earlier])));
      return;
    case TPlanStep::psMissing:
    case TPlanStep::psFolder:
    case TPlanStep::psSpecial: {
      // The third argument is true without --recursive, so the text can tell that -r would help.
      // note.Failure then chooses between counting the name as failed and passing it over.
      const TNoFileNote note = NoFileNote(file, planned.Source, !recursive);
      note.Failure ? report.Failed(file, note.Text) : report.PassedOver(file, note.Text);
      return;
    }
    // A name to clean is told by the outcome callback, not here. This also keeps silent a psClean
    // index that the closing tellUpTo steps over, such as a file a cancellation stopped before its
    // job started.
    case TPlanStep::psClean:
      return;
  }
}

}  // namespace

int RunCleanCommand(const TCommandLine& line, const TFileJobWithOptions& job, const TConsole& console) {
  // The folder is checked before any file is read, because a bad folder is wrong for every file. A
  // dry run checks it but makes nothing.
  if (!line.OutputFolder.empty()) {
    // Refused before anything is read: the folder is wrong for every file.
    std::string refusal = OutputFolderRefusal(line.OutputFolder, line.Paths, line.Recursive);
    try {
      if (refusal.empty() && !line.Options.DryRun) MakeOutputFolder(line.OutputFolder);
    } catch (const EFCreateError& e) {
      refusal = e.what();
    }
    // A creation error is reported as a refusal: the message and the usage hint go out, and the
    // command exits with kExitUsage without reading any file.
    if (!refusal.empty()) {
      console.Err << EscapedControls(ProgramLine(refusal)) << '\n' << kUsageHint << '\n';
      return kExitUsage;
    }
  }
  // The progress line is drawn only on a terminal and never under -q.
  TProgressLine progress(console.Err, console.ErrIsTerminal && line.Verbosity != TVerbosity::vbQuiet);
  TCleanReport report(line, console, progress);
  const TFileList list = CollectFiles(line.Paths, line.Recursive);
  // Folders that could not be read count as failures before planning starts.
  for (const TFileList::TFailure& failure : list.Failures) {
    report.Failed(failure.Path, UnreadableFolderText(failure.Path, failure.Message));
  }

  const std::vector<std::string>& files = list.Files;
  std::vector<std::string> outputs;
  // outputs lines up with files, one entry per index; it stays empty without -o, and fileJob
  // relies on that.
  if (!line.OutputFolder.empty()) {
    for (const std::string& below : list.Below) outputs.push_back(OutputInFolder(line.OutputFolder, below));
  }
  const std::vector<TPlannedName> plan = PlanBatch(files, line.Overwrite, outputs);
  std::vector<std::string> toClean;
  std::vector<std::size_t> placeOf;
  // An output folder's: where each file to clean goes, and the place below
  // the folder that it rebuilds.
  std::unordered_map<std::string, std::size_t> placeOfName;
  // toClean is what the jobs run; placeOf maps a job's index back to the file's index in files and
  // plan. try_emplace keeps the first index if a name repeats.
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (plan[i].Step != TPlanStep::psClean) continue;
    toClean.push_back(files[i]);
    placeOf.push_back(i);
    placeOfName.try_emplace(files[i], i);
  }
  // Names are told in their order, those not cleaned between the outcomes.
  std::size_t told = 0;
  // Advances the shared `told` index. For example, with files A (clean), B (missing) and C
  // (clean), the outcome of C at place 2 first tells B, then ++told steps over C itself.
  const auto tellUpTo = [&](std::size_t end) {
    for (; told < end; ++told) TellPlanned(files, told, plan[told], line.Recursive, report);
  };

  // Every output is read with the leak scan, so that what it still carries is told.
  TJobOptions options = line.Options;
  // Forcing the scan fills result.Left for every output, so TCleanReport can count StillCarrying
  // and write "keeps:".
  options.ScanOutput = true;
  options.OutputNamed = [&](const std::string& outputName) { report.Named(outputName); };
  const TFileJob fileJob = [&](const std::string& fileName, bool overwrite) {
    if (outputs.empty()) return job(fileName, overwrite, options);
    // at() finds the name, because only names from toClean reach the job.
    const std::size_t place = placeOfName.at(fileName);
    TJobOptions into = options;
    into.OutputName = outputs[place];
    // Subfolders are made so the output can rebuild the source's place below the folder; a dry run
    // writes nothing, so it makes none.
    if (!options.DryRun) MakeOutputSubfolders(line.OutputFolder, fileName, list.Below[place]);
    return job(fileName, overwrite, into);
  };
  std::size_t cancelled = 0;
  // Jobs 0 means that no -j was given.
  const unsigned jobs = line.Jobs != 0 ? line.Jobs : ProcessorCount();
  RunFileJobs(toClean, line.Overwrite, jobs, fileJob, [&](std::size_t index, std::future<TFileResult>& outcome) {
    const std::size_t place = placeOf[index];
    const std::string& file = files[place];
    // The jobs' threads tell the names they give meanwhile.
    std::unique_lock lock(report.Lock());
    tellUpTo(place);
    ++told;
    // Progress numbers count from 1 and count every name in files: place 0 of 10 shows "cleaning 1
    // of 10".
    progress.Show(ProgressLineText(place + 1, files.size()));
    if (plan[place].InPlaceByName) report.Note(ProgramLine(InPlaceByNameText(file)));
    // The lock is released while waiting. A running job calls Named, which takes the same lock, so
    // waiting with the lock held would block that job.
    lock.unlock();
    outcome.wait();
    lock.lock();
    try {
      const TFileResult result = outcome.get();
      // A job that was not processed means the file changed between planning and its turn.
      if (!result.Processed()) {
        report.Failed(file, GoneMeanwhileText(file));
        return;
      }
      report.Processed(file, result);
    } catch (const ECancelled&) {
      ++cancelled;
    } catch (const std::exception& e) {
      report.Failed(file, MessageNamingFile(file, e.what()));
    }
  });
  // Tells the names after the last cleaned one, or every name when none was cleaned.
  tellUpTo(files.size());
  if (cancelled != 0) report.Note(ProgramLine(StoppedText(cancelled)));
  report.Note(SummaryText(report.Counts(), line.Options.DryRun));
  // The Failed count includes missing names, refusals and unreadable folders, so any of them gives
  // kExitFailure.
  return StatusUnlessCancelled(report.Counts().Failed != 0 ? kExitFailure : kExitSuccess);
}

}  // namespace vorlanth
