#pragma once

#include <string_view>

#include "app/job/window_texts.h"

namespace vorlanth {

// The language of a POSIX locale name as LANG gives it: Japanese for "ja"
// and "ja_JP.UTF-8" and the like, English for any other.
TWindowLanguage LanguageOfLocaleName(std::string_view name);

// The language of the user's interface: on POSIX systems the locale of
// messages (LC_ALL, else LC_MESSAGES, else LANG); on Windows the user's UI
// language.
TWindowLanguage UserWindowLanguage();

}  // namespace vorlanth
