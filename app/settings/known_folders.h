#pragma once

#include <string>

namespace vorlanth {

// The running program's file, with its folder.
std::string ProgramFileName();

// The system's folder of settings files: /etc on POSIX systems, the Windows
// folder on Windows.
std::string SystemSettingsFolder();

// The user's own folder of application settings: on POSIX desktops
// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config; on
// Windows the user's roaming application-data folder. Raises an Exception
// when the system does not tell it.
std::string UserSettingsFolder();

}  // namespace vorlanth
