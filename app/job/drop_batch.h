#pragma once

#include <string>
#include <vector>

#include "app/job/file_job.h"

namespace vorlanth {

// The parts of a window that a batch of dropped files shows itself in: the
// memo's lines, the status bar's one text and an error box. Each window
// toolkit gives its own; the batch is the same for all.
class IBatchView {
 public:
  virtual ~IBatchView() = default;
  virtual void ClearMemo() = 0;
  virtual void AddMemoLine(const std::string& line) = 0;
  virtual void SetStatusText(const std::string& text) = 0;
  // Draws the status bar now: the batch holds the window's thread until it
  // ends, so a text that waited for the next paint would never be seen.
  virtual void RepaintStatus() = 0;
  // An error box with one OK button, captioned with the program's title; it
  // returns once the user has closed it.
  virtual void ShowErrorBox(const std::string& text) = 0;
};

// The window's first look: the instruction line in the memo, the ready text.
void ShowStartUpText(IBatchView& view);

// Cleans the dropped names with job, one after the other, showing progress,
// the name of each written file and the closing count in view. A name is
// cut at its first CR LF. The batch is planned first (PlanBatch): a name
// that is no file is passed over without a word, a file named twice is
// cleaned once, and a file the plan refuses counts as failed. A file that
// fails does not stop the batch: the rest are cleaned, and after the
// closing count one error box lists every failed file as a line
// "NAME: message", in the order dropped.
void ProcessDroppedFiles(const std::vector<std::string>& names, bool overwrite, const TFileJob& job, IBatchView& view);

}  // namespace vorlanth
