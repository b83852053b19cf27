#include "app/job/one_line_texts.h"

#include "app/job/batch_texts.h"

namespace vorlanth {

namespace {

// The widest count in the three places that the status texts leave for it.
constexpr std::size_t kWidestCount = 999;

}  // namespace

std::vector<TOneLineText> OneLineTexts(TWindowLanguage language) {
  const TWindowTexts& texts = WindowTexts(language);
  using enum TOneLineControl;
  return {
      {olOverwriteCheck, texts.OverwriteCaption},
      {olStatusBar, texts.ReadyText},
      {olStatusBar, ProgressText(language, kWidestCount, kWidestCount)},
      {olStatusBar, ClosingText(language, kWidestCount)},
  };
}

}  // namespace vorlanth
