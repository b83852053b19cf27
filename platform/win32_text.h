#pragma once

#include <string>
#include <string_view>

namespace vorlanth {

// Texts at the border of the Windows API (Windows only): the system takes
// and gives UTF-16, the project's own code holds UTF-8.
std::wstring WideText(std::string_view utf8);
std::string Utf8Text(std::wstring_view wide);

// The system's own words for an error code (GetLastError's), without the
// line break they end with.
std::string SystemErrorText(unsigned long code);

}  // namespace vorlanth
