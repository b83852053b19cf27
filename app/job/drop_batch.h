#pragma once

#include <string>
#include <vector>

#include "app/job/file_job.h"
#include "app/job/window_settings.h"

namespace vorlanth {

// The box after a batch whose outputs still carry personal data: its text
// and the captions of its two buttons.
struct TLeftBox {
  std::string Text;
  std::string RemoveButton;
  std::string KeepButton;
};

// The parts of a window that a batch of dropped files shows itself in: the
// memo's lines, the status bar's one text and its boxes. Each window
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
  // A question with the box's two buttons, captioned with the program's
  // title: true when the user chose RemoveButton.
  virtual bool AskToRemoveEverything(const TLeftBox& box) = 0;
};

// The window's first look: the instruction line in the memo, the ready text.
void ShowStartUpText(IBatchView& view, TWindowLanguage language);

// Cleans the dropped names with job and the settings' options, one after
// the other, showing progress, the name of each written file and the
// closing count in view, in the settings' language. A name is cut at its
// first CR LF; a folder stands for its JPEG files and those below it
// (CollectFiles), and a folder that cannot be read is named in the error
// box. The batch is planned first (PlanBatch): a name that does not exist
// is passed over without a word, a file named twice is cleaned once,
// and a file the plan refuses counts as failed. A file that fails does not
// stop the batch: the rest are cleaned, and after the closing count one
// error box lists every failed file as a line "NAME: message", in the
// order dropped. Then, when any output still carries personal data, one
// box lists each such output with what it keeps and offers to remove
// everything from them: those outputs are then cleaned again in place by
// RemoveEverything, and any that fails is named in an error box.
void ProcessDroppedFiles(const std::vector<std::string>& names, const TWindowSettings& settings,
                         const TFileJobWithOptions& job, IBatchView& view);

}  // namespace vorlanth
