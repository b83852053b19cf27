#pragma once

#include <array>
#include <string_view>

#include "metadata/scan/leak_report.h"

namespace vorlanth {

// The languages a window speaks: Japanese under a Japanese UI language, its
// first; English elsewhere.
enum class TWindowLanguage { wlJapanese, wlEnglish };

inline constexpr const char* kApplicationTitle = "Vorlanth";

// The window's own texts (UTF-8) in one language; the texts of the batch
// are built from them in app/job/batch_texts.h.
struct TWindowTexts {
  const char* Caption;
  const char* MemoHint;
  const char* SupportButtonHint;
  const char* OverwriteCaption;
  const char* OverwriteHint;
  const char* CannotStartBrowser;
  // Put before the place of the help when no browser shows it.
  const char* HelpIsAt;
  const char* StartUpLine;
  const char* ReadyText;
  // The box after a batch whose outputs still carry personal data.
  const char* LeftIntro;
  const char* LeftQuestion;
  const char* RemoveEverythingButton;
  const char* KeepButton;
  // The items of the window's system menu.
  const char* RemoveEverythingItem;
  const char* KeepOrientationItem;
  // Between the items of a list within one line.
  const char* ListSeparator;
  // In the order of AllLeakClasses.
  std::array<const char*, AllLeakClasses.size()> ClassNames;
};

const TWindowTexts& WindowTexts(TWindowLanguage language);

// The name of a part of the file ("XMP", "comment", "trailer"...) as the
// leak scan gives it, in the language: the names of formats stay as they are.
std::string_view SegmentName(TWindowLanguage language, std::string_view segment);

}  // namespace vorlanth
