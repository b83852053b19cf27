#pragma once

#include <string>

#include "app/job/window_settings.h"
#include "app/settings/mem_ini_file.h"

namespace vorlanth {

// The window's choices in its settings file, section [Window]: Overwrite,
// RemoveEverything and KeepOrientation (1 or 0), and Language ("ja" or
// "en"), which forces the language; without it the window speaks
// userLanguage. A key that is absent or unreadable keeps its default.
TWindowSettings ReadWindowSettings(const TMemIniFile& file, TWindowLanguage userLanguage);

// Writes the choices into the settings file fileName, its folder made when
// missing; a Language the file holds is kept. Raises EFCreateError or
// EWriteError when the file cannot be written.
void WriteWindowSettings(const std::string& fileName, const TMemIniFile& file, const TWindowSettings& settings);

}  // namespace vorlanth
