/*
 * Escapes names and text for the command line's output. IsControl picks the bytes to escape and
 * AppendEscaped writes each one as a letter escape or as three octal digits. QuotedName also
 * escapes the quote and backslash and wraps the result in quotes; EscapedControls only escapes.
 */
#include "app/cli/quoted_name.h"

#include <algorithm>

namespace vorlanth {

namespace {

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

void AppendEscaped(std::string& out, char c) {
  static constexpr std::string_view kLetters = "abtnvfr";
  // The codes '\a' to '\r' are the seven consecutive values 7 to 13, so c - '\a' indexes kLetters:
  // '\n' (10) gives index 3, which is 'n'.
  if (c >= '\a' && c <= '\r') {
    out += '\\';
    out += kLetters[static_cast<std::size_t>(c - '\a')];
    return;
  }
  const auto byte = static_cast<unsigned char>(c);
  out += '\\';
  // Three octal digits, highest first: 0x1B (27) gives 0, 3 and 3, so "\033".
  out += static_cast<char>('0' + (byte >> 6));
  out += static_cast<char>('0' + ((byte >> 3) & 7));
  out += static_cast<char>('0' + (byte & 7));
}

}  // namespace

std::string QuotedName(std::string_view name) {
  if (!name.starts_with('"') && std::none_of(name.begin(), name.end(), IsControl)) return std::string(name);
  std::string quoted = "\"";
  for (const char c : name) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (IsControl(c)) {
      AppendEscaped(quoted, c);
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

std::string EscapedControls(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    if (IsControl(c)) {
      AppendEscaped(shown, c);
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace vorlanth
