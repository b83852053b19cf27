#include "app/cli/json_text.h"

#include <cstdint>
#include <cstdio>

namespace vorlanth {

namespace {

// The length of the valid UTF-8 sequence at the start of bytes, or 0: a
// stray continuation byte, an overlong form, a surrogate, a code point
// beyond U+10FFFF or a sequence cut short.
std::size_t ValidSequence(std::string_view bytes) {
  const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  const std::uint8_t lead = at(0);
  std::size_t length = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  if (at(1) < low || at(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (at(i) < 0x80 || at(i) > 0xBF) return 0;
  }
  return length;
}

std::string UnicodeEscape(unsigned unit) {
  char text[8];
  std::snprintf(text, sizeof text, "\\u%04x", unit);
  return text;
}

std::string Joined(const std::vector<std::string>& values, char open, char close) {
  std::string text(1, open);
  for (std::size_t i = 0; i < values.size(); ++i) text += (i == 0 ? "" : ",") + values[i];
  return text + close;
}

}  // namespace

std::string JsonString(std::string_view bytes) {
  std::string text = "\"";
  while (!bytes.empty()) {
    const auto byte = static_cast<std::uint8_t>(bytes[0]);
    const std::size_t length = ValidSequence(bytes);
    if (length == 0) {
      text += UnicodeEscape(0xDC00 + byte);
      bytes.remove_prefix(1);
      continue;
    }
    switch (byte) {
      case '"':
        text += "\\\"";
        break;
      case '\\':
        text += "\\\\";
        break;
      case '\n':
        text += "\\n";
        break;
      case '\r':
        text += "\\r";
        break;
      case '\t':
        text += "\\t";
        break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          text += UnicodeEscape(byte);
        } else {
          text.append(bytes.substr(0, length));
        }
    }
    bytes.remove_prefix(length);
  }
  return text + '"';
}

std::string JsonArray(const std::vector<std::string>& values) { return Joined(values, '[', ']'); }

std::string JsonStringArray(const std::vector<std::string>& texts) {
  std::vector<std::string> values;
  values.reserve(texts.size());
  for (const std::string& text : texts) values.push_back(JsonString(text));
  return JsonArray(values);
}

std::string JsonObject(const TJsonMembers& members) {
  std::vector<std::string> values;
  values.reserve(members.size());
  for (const auto& [key, value] : members) values.push_back(JsonString(key) + ":" + value);
  return Joined(values, '{', '}');
}

}  // namespace vorlanth
