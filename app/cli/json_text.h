#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorlanth {

// The pieces of the JSON the command line writes for scripts, each a
// complete JSON value as text, on one line.

// A string. Names and texts are bytes meant as UTF-8: valid UTF-8 passes
// as it is; the double quote, the backslash and the control characters
// (below 0x20, and 0x7F) are escaped; each byte that is no part of valid
// UTF-8 becomes the escape of the lone surrogate U+DC00 plus the byte
// (0xFF: "\udcff"), as Python's "surrogateescape" error handler reads
// such bytes, so that a script can get the exact bytes back.
std::string JsonString(std::string_view bytes);

// An array of values, each already JSON.
std::string JsonArray(const std::vector<std::string>& values);
// An array of strings.
std::string JsonStringArray(const std::vector<std::string>& texts);

// An object of members, each a key and a value that is already JSON, in
// the order given.
using TJsonMembers = std::vector<std::pair<std::string, std::string>>;
std::string JsonObject(const TJsonMembers& members);

inline constexpr const char* kJsonNull = "null";
inline const char* JsonBool(bool value) { return value ? "true" : "false"; }

}  // namespace vorlanth
