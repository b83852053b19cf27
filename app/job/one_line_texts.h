#pragma once

#include <string>
#include <vector>

#include "app/job/window_texts.h"

namespace vorlanth {

// The window's controls that show a text on one line, where a text too long
// for the control would be cut.
enum class TOneLineControl { olOverwriteCheck, olStatusBar };

struct TOneLineText {
  TOneLineControl Control;
  std::string Text;
};

// Every text that those controls show in the language: the check box's
// caption and each kind of status text, its numbers at their widest.
std::vector<TOneLineText> OneLineTexts(TWindowLanguage language);

}  // namespace vorlanth
