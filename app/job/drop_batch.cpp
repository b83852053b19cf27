#include "app/job/drop_batch.h"

#include <exception>

#include "app/job/batch_plan.h"
#include "app/job/batch_texts.h"
#include "app/job/dropped_name.h"
#include "app/job/failure_texts.h"
#include "app/job/file_list.h"
#include "app/job/file_message.h"
#include "app/job/file_name_parts.h"

namespace vorlanth {

namespace {

// The failures of a batch, each line naming its file once, whether or not
// the job's message does.
class TFailures {
 public:
  void Add(const std::string& fileName, const std::string& message) {
    FText += (FText.empty() ? "" : "\n") + MessageNamingFile(fileName, message);
  }
  void ShowIn(IBatchView& view) const {
    if (!FText.empty()) view.ShowErrorBox(ErrorBoxText(FText));
  }

 private:
  std::string FText;
};

// Cleans the outputs again in place, with nothing left but what the
// picture needs (and the orientation, when the user keeps it).
void RemoveEverythingFrom(const std::vector<TLeftOutput>& outputs, const TWindowSettings& settings,
                          const TFileJobWithOptions& job, IBatchView& view) {
  TJobOptions options = settings.JobOptions();
  options.Rules.RemoveEverything = true;
  TFailures failures;
  for (const TLeftOutput& output : outputs) {
    try {
      job(output.FileName, true, options);
    } catch (const std::exception& e) {
      failures.Add(output.FileName, FailureText(settings.Language, e));
    }
  }
  failures.ShowIn(view);
}

}  // namespace

void ShowStartUpText(IBatchView& view, TWindowLanguage language) {
  view.AddMemoLine(WindowTexts(language).StartUpLine);
  view.SetStatusText(WindowTexts(language).ReadyText);
}

void ProcessDroppedFiles(const std::vector<std::string>& names, const TWindowSettings& settings,
                         const TFileJobWithOptions& job, IBatchView& view) {
  view.ClearMemo();
  std::vector<std::string> dropped;
  for (const std::string& name : names) dropped.emplace_back(DroppedFileName(name));
  // A folder stands for its JPEG files, below it too, planned with the rest.
  TFileList list = CollectFiles(dropped, true);
  const std::vector<std::string>& fileNames = list.Files;
  const std::vector<TPlannedName> plan = PlanBatch(fileNames, settings.Overwrite);
  const TJobOptions options = settings.JobOptions();
  std::size_t processed = 0;
  TFailures failures;
  for (const TFileList::TFailure& failure : list.Failures) {
    failures.Add(failure.Path, FolderFailureText(settings.Language, failure));
  }
  std::vector<TLeftOutput> left;
  for (std::size_t i = 0; i < fileNames.size(); ++i) {
    const std::string& fileName = fileNames[i];
    view.SetStatusText(ProgressText(settings.Language, i + 1, fileNames.size()));
    view.RepaintStatus();
    // What is no file (a name not found) is passed over without a word, and
    // a file named twice is cleaned once.
    if (plan[i].Step == TPlanStep::psRefused) failures.Add(fileName, RefusalText(settings.Language, plan[i]));
    if (plan[i].Step != TPlanStep::psClean) continue;
    TFileResult result;
    try {
      result = job(fileName, settings.Overwrite, options);
    } catch (const std::exception& e) {
      failures.Add(fileName, FailureText(settings.Language, e));
      continue;
    }
    if (!result.Processed()) continue;
    ++processed;
    view.AddMemoLine(std::string(ExtractFileName(result.OutputFileName)));
    if (!result.Left.Clean()) left.push_back({result.OutputFileName, std::move(result.Left)});
  }
  view.SetStatusText(ClosingText(settings.Language, processed));
  failures.ShowIn(view);
  if (left.empty()) return;
  const TWindowTexts& texts = WindowTexts(settings.Language);
  if (view.AskToRemoveEverything(
          {LeftBoxText(settings.Language, left), texts.RemoveEverythingButton, texts.KeepButton})) {
    RemoveEverythingFrom(left, settings, job, view);
  }
}

}  // namespace vorlanth
