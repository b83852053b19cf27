/*
 * Gives Japanese only for a locale name that is "ja" alone or "ja" followed by "_" or ".".
 */
#include "app/job/user_language.h"

namespace vorlanth {

TWindowLanguage LanguageOfLocaleName(std::string_view name) {
  const bool japanese = name.starts_with("ja") && (name.size() == 2 || name[2] == '_' || name[2] == '.');
  return japanese ? TWindowLanguage::wlJapanese : TWindowLanguage::wlEnglish;
}

}  // namespace vorlanth
