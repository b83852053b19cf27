/*
 * Compares only the primary part of the user's Windows UI language, so any Japanese variant
 * counts.
 */
#include <windows.h>

#include "app/job/user_language.h"

namespace vorlanth {

TWindowLanguage UserWindowLanguage() {
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? TWindowLanguage::wlJapanese
                                                                    : TWindowLanguage::wlEnglish;
}

}  // namespace vorlanth
