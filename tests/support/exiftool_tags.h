/*
 * Runs exiftool on a file and reduces each output line to its "[Group] Tag" key, so that
 * AnyStartsWith can ask whether any tag of a group, such as "[GPS]", was listed.
 */
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace vorlanth::test {

// exiftool's listing of a file, one "[Group] Tag" per line, warnings
// included.
inline std::vector<std::string> ExiftoolTags(const std::string& exiftool, const std::string& file) {
  std::istringstream lines(RunProgram({exiftool, "-a", "-G1", "-s", file}).Out);
  std::vector<std::string> tags;
  for (std::string line; std::getline(lines, line);) {
    // A line without " : " is kept whole, since find gives npos and substr then takes everything.
    std::string tag = line.substr(0, line.find(" : "));
    // Strips the padding before the colon; an all-blank key becomes empty, as npos + 1 wraps to 0.
    tag.erase(tag.find_last_not_of(' ') + 1);
    tags.push_back(tag);
  }
  return tags;
}

inline bool AnyStartsWith(const std::vector<std::string>& tags, const std::string& start) {
  return std::any_of(tags.begin(), tags.end(), [&](const std::string& tag) { return tag.starts_with(start); });
}

}  // namespace vorlanth::test
