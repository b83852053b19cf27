/*
 * Fills the single placeholder of a message text with a number or a string, and formats numbers as
 * fixed-width hexadecimal.
 */
#include "metadata/core/message_format.h"

#include <cstdio>

namespace vorlanth {

namespace {

std::string Filled(const char* format, std::string_view placeholder, std::string_view value) {
  std::string text = format;
  // Only the first occurrence is replaced; a format without the placeholder makes find give npos,
  // and replace then throws std::out_of_range.
  text.replace(text.find(placeholder), placeholder.size(), value);
  return text;
}

}  // namespace

std::string WithNumber(const char* format, long long number) { return Filled(format, "%d", std::to_string(number)); }

std::string WithText(const char* format, std::string_view text) { return Filled(format, "%s", text); }

std::string HexText(unsigned value, int digits) {
  char text[16];
  // The zero-padded width comes from digits: HexText(0xE1, 2) gives "0xE1", HexText(5, 4) gives
  // "0x0005".
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

}  // namespace vorlanth
