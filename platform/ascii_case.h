#pragma once

#include <string>
#include <string_view>

namespace vorlanth {

// Case rules of ASCII letters only: other bytes, UTF-8 sequences included,
// compare and convert as they are.
char AsciiUpperCase(char c);
std::string AsciiLowerCase(std::string_view text);
bool SameTextIgnoringAsciiCase(std::string_view a, std::string_view b);
// Negative, zero or positive as a sorts before, with or after b.
int CompareTextIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace vorlanth
