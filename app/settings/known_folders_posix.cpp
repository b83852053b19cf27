/*
 * Finds the program's file and the settings folders on POSIX systems from /proc and the
 * environment.
 */
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/settings/known_folders.h"
#include "platform/exceptions.h"

namespace vorlanth {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

std::string ProgramFileName() {
  std::error_code error;
  // The /proc/self/exe link names the running program's file; any error reading it becomes an
  // Exception.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) throw Exception("Cannot find the program's file. " + error.message());
  return program.string();
}

std::string SystemSettingsFolder() { return "/etc"; }

std::string UserSettingsFolder() {
  // A relative XDG_CONFIG_HOME is invalid and to be ignored, says the
  // desktop's base-folder rule.
  if (const std::string config = Environment("XDG_CONFIG_HOME"); config.starts_with('/')) return config;
  // An unset HOME and an empty one are treated alike. A HOME ending in "/" gets no second slash:
  // "/home/a/" gives "/home/a/.config".
  if (const std::string home = Environment("HOME"); !home.empty()) {
    return home + (home.ends_with('/') ? ".config" : "/.config");
  }
  throw Exception("Cannot find the user's settings folder: neither XDG_CONFIG_HOME nor HOME is set");
}

}  // namespace vorlanth
