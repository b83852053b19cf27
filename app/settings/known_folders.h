#pragma once

#include <string>

namespace vorlanth {

// The running program's file, with its folder.
std::string ProgramFileName();

// The system's folder of settings files: /etc.
std::string SystemSettingsFolder();

// The user's own folder of application settings on this desktop:
// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
// Raises an Exception when neither tells it.
std::string UserSettingsFolder();

}  // namespace vorlanth
