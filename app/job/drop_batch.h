#pragma once

#include <string>
#include <vector>

#include "app/job/file_job.h"
#include "app/job/file_message.h"
#include "platform/exceptions.h"

namespace vorlanth {

// The parts of the window that a batch of dropped files shows itself in:
// the memo's lines and the status bar's one text.
class IBatchView {
 public:
  virtual ~IBatchView() = default;
  virtual void ClearMemo() = 0;
  virtual void AddMemoLine(const std::string& line) = 0;
  virtual void SetStatusText(const std::string& text) = 0;
  // Draws the status bar now: the batch holds the window's thread until it
  // ends, so a text that waited for the next paint would never be seen.
  virtual void RepaintStatus() = 0;
};

// The window's first look: the instruction line in the memo, the ready text.
void ShowStartUpText(IBatchView& view);

// A file of a batch failed: the message names the file once, before the
// job's own message (which names it already when it comes from ProcessFile).
class EBatchFileError : public Exception {
 public:
  EBatchFileError(const std::string& fileName, const std::string& message)
      : Exception(MessageNamingFile(fileName, message)) {}
};

// Cleans the dropped names with job, one after the other, showing progress,
// the name of each written file and the closing count in view. A name is
// cut at its first CR LF. The first failure ends the batch with an
// EBatchFileError naming the file: the memo then keeps the files written so far and the status bar the
// progress text of the file that failed.
void ProcessDroppedFiles(const std::vector<std::string>& names, bool overwrite, const TFileJob& job, IBatchView& view);

}  // namespace vorlanth
