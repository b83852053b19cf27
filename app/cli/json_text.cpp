/*
 * Builds one-line JSON text. JsonString walks the bytes one UTF-8 character at a time; the array
 * and object builders join finished values with commas between brackets or braces.
 */
#include "app/cli/json_text.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/unicode.h"

namespace vorlanth {

namespace {

std::string UnicodeEscape(unsigned unit) {
  char text[8];
  std::snprintf(text, sizeof text, "\\u%04x", unit);
  return text;
}

// An empty list gives only the two brackets, "[]" or "{}".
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
    const std::optional<TUtf8Character> character = FirstUtf8Character(bytes);
    if (!character) {
      text += UnicodeEscape(0xDC00 + byte);
      bytes.remove_prefix(1);
      continue;
    }
    // The switch looks only at the first byte, so the escapes apply to single-byte characters.
    // Longer characters fall to default with a lead byte of 0x80 or more, and are copied whole.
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
          text.append(bytes.substr(0, character->Length));
        }
    }
    bytes.remove_prefix(character->Length);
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
  // Only the keys are escaped here; each value goes in as given, so it must already be JSON.
  for (const auto& [key, value] : members) values.push_back(JsonString(key) + ":" + value);
  return Joined(values, '{', '}');
}

}  // namespace vorlanth
