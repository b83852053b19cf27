#include "app/job/drop_batch.h"

#include <exception>

#include "app/job/batch_plan.h"
#include "app/job/batch_texts.h"
#include "app/job/dropped_name.h"
#include "app/job/file_message.h"
#include "app/job/file_name_parts.h"

namespace vorlanth {

void ShowStartUpText(IBatchView& view) {
  view.AddMemoLine("ここに対象のファイルをドロップして下さい。元のファイル名 ＋ _Ex.jpg のファイル名で作成されます。");
  view.SetStatusText("準備完了！");
}

void ProcessDroppedFiles(const std::vector<std::string>& names, bool overwrite, const TFileJob& job, IBatchView& view) {
  view.ClearMemo();
  std::vector<std::string> fileNames;
  for (const std::string& name : names) fileNames.emplace_back(DroppedFileName(name));
  const std::vector<TPlannedName> plan = PlanBatch(fileNames, overwrite);
  std::size_t processed = 0;
  // Each line names its file once, whether or not the job's message does.
  std::string failures;
  const auto fail = [&](const std::string& fileName, const std::string& message) {
    failures += (failures.empty() ? "" : "\n") + MessageNamingFile(fileName, message);
  };
  for (std::size_t i = 0; i < fileNames.size(); ++i) {
    const std::string& fileName = fileNames[i];
    view.SetStatusText(ProgressText(i + 1, fileNames.size()));
    view.RepaintStatus();
    // What is no file (a name not found, a folder) is passed over without a
    // word, and a file named twice is cleaned once.
    if (plan[i].Step == TPlanStep::psRefused) fail(fileName, plan[i].Refusal);
    if (plan[i].Step != TPlanStep::psClean) continue;
    TFileResult result;
    try {
      result = job(fileName, overwrite);
    } catch (const std::exception& e) {
      fail(fileName, e.what());
      continue;
    }
    if (!result.Processed()) continue;
    ++processed;
    view.AddMemoLine(std::string(ExtractFileName(result.OutputFileName)));
  }
  view.SetStatusText(ClosingText(processed));
  if (!failures.empty()) view.ShowErrorBox(ErrorBoxText(failures));
}

}  // namespace vorlanth
