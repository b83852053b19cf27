#pragma once

#include "app/job/file_job.h"
#include "app/job/window_texts.h"

namespace vorlanth {

// What the user chose in a window: the overwrite check box, the system
// menu's complete removal and orientation, and the language it speaks.
struct TWindowSettings {
  bool Overwrite = false;
  bool RemoveEverything = false;
  bool KeepOrientation = true;
  TWindowLanguage Language = TWindowLanguage::wlJapanese;

  // The job's options for these choices; the window always asks what each
  // output still carries, to tell the user.
  TJobOptions JobOptions() const {
    return {.Rules = {.RemoveEverything = RemoveEverything, .KeepOrientation = KeepOrientation}, .ScanOutput = true};
  }

  bool operator==(const TWindowSettings&) const = default;
};

}  // namespace vorlanth
