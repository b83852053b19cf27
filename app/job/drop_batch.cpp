#include "app/job/drop_batch.h"

#include <exception>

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
  std::size_t number = 0;
  std::size_t processed = 0;
  // Each line names its file once, whether or not the job's message does.
  std::string failures;
  for (const std::string& name : names) {
    ++number;
    const std::string fileName(DroppedFileName(name));
    view.SetStatusText(ProgressText(number, names.size()));
    view.RepaintStatus();
    TFileResult result;
    try {
      result = job(fileName, overwrite);
    } catch (const std::exception& e) {
      failures += (failures.empty() ? "" : "\n") + MessageNamingFile(fileName, e.what());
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
