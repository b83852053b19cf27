#include <cstdlib>

#include "app/job/user_language.h"

namespace vorlanth {

TWindowLanguage UserWindowLanguage() {
  // The order in which the C library picks the locale of messages.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return LanguageOfLocaleName(value);
  }
  return TWindowLanguage::wlEnglish;
}

}  // namespace vorlanth
