#pragma once

#include <string>
#include <string_view>

namespace vorlanth {

// A path as the command line writes it, so that each stays on its own
// line: as it is, unless it holds a control character (a byte below 0x20,
// or 0x7F) or begins with a double quote; then in double quotes, with C
// escapes for the double quote, the backslash and each control character
// (\a \b \t \n \v \f \r, else \ooo in octal), as "ls --quoting-style=c"
// writes it.
std::string QuotedName(std::string_view name);

// text with each control character written as a C escape (the same as in
// QuotedName), so that it stays one line and cannot steer a terminal.
std::string EscapedControls(std::string_view text);

}  // namespace vorlanth
