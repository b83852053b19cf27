/*
 * Turns raw metadata bytes into text a user can read. Values are trimmed, escaped and cut to a
 * character limit. Runs of printable ASCII or UTF-16LE ASCII are pulled from binary data and
 * joined. E-mail addresses and date-times are searched for in text, and UTF-16 is converted to
 * UTF-8.
 */
#include "metadata/scan/printable_text.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/unicode.h"

namespace vorlanth {

namespace {

// NUL counts as padding, so zero-terminated values trim like spaces. Empty text and text of
// padding alone is blank.
bool IsPadding(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; }

bool IsPrintableAscii(std::uint8_t c) { return c >= 0x20 && c < 0x7F; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Length of the well-formed UTF-8 sequence at text[i] that encodes no
// control character, or 0.
std::size_t PrintableSequenceLength(std::string_view text, std::size_t i) {
  // For ASCII, control bytes and DEL give 0, so PrintableValue escapes them.
  const auto lead = static_cast<std::uint8_t>(text[i]);
  if (lead < 0x80) return IsPrintableAscii(lead) ? 1 : 0;
  // A malformed sequence gives 0, and its lead byte is escaped alone.
  const std::optional<TUtf8Character> character = FirstUtf8Character(text.substr(i));
  // C1 control characters are as unprintable as C0 ones.
  return character && (character->CodePoint < 0x80 || character->CodePoint > 0x9F) ? character->Length : 0;
}

// Any other byte becomes "\xHH" in uppercase hex; the buffer holds those four characters and the
// NUL. A stray 0xC3 gives "\xC3".
std::string Escaped(char c) {
  switch (c) {
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default: {
      char text[5];
      std::snprintf(text, sizeof text, "\\x%02X", static_cast<unsigned>(static_cast<std::uint8_t>(c)));
      return text;
    }
  }
}

// Number of the digits at text[at] .. text[at + count - 1], or -1.
int NumberAt(std::string_view text, std::size_t at, std::size_t count) {
  // A non-digit gives -1. Every range that IsDateTimeAt checks rejects -1.
  int value = 0;
  for (std::size_t k = 0; k < count; ++k) {
    if (!IsDigit(text[at + k])) return -1;
    value = value * 10 + (text[at + k] - '0');
  }
  return value;
}

// The caller must leave 19 characters from at, since indexes up to at + 18 are read. Both date
// separators must match. Second 60 is accepted, and so is day 31 in any month.
bool IsDateTimeAt(std::string_view text, std::size_t at) {
  const char dateSeparator = text[at + 4];
  if ((dateSeparator != ':' && dateSeparator != '-') || text[at + 7] != dateSeparator) return false;
  if (text[at + 10] != ' ' && text[at + 10] != 'T') return false;
  if (text[at + 13] != ':' || text[at + 16] != ':') return false;
  const int year = NumberAt(text, at, 4), month = NumberAt(text, at + 5, 2), day = NumberAt(text, at + 8, 2);
  const int hour = NumberAt(text, at + 11, 2), minute = NumberAt(text, at + 14, 2);
  const int second = NumberAt(text, at + 17, 2);
  return year >= 1900 && year <= 2199 && month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour >= 0 &&
         hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 60;
}

bool IsLocalPartCharacter(char c) {
  return IsLetter(c) || IsDigit(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}

bool IsDomainCharacter(char c) { return IsLetter(c) || IsDigit(c) || c == '.' || c == '-'; }

}  // namespace

// An escaped byte or a UTF-8 sequence counts as one character. "..." is added only when characters
// remain: with a limit of 3, "abcd" gives "abc..." but "abc" stays "abc".
std::string PrintableValue(std::string_view text, std::size_t maxCharacters) {
  while (!text.empty() && IsPadding(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsPadding(text.back())) text.remove_suffix(1);
  std::string out;
  std::size_t characters = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (characters == maxCharacters) return out + "...";
    const std::size_t length = PrintableSequenceLength(text, i);
    if (length > 0) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      out += Escaped(text[i]);
      ++i;
    }
    ++characters;
  }
  return out;
}

bool IsBlank(std::string_view text) { return std::all_of(text.begin(), text.end(), IsPadding); }

// A UTF-16LE run, in which each printable byte is followed by 0, is tried before a plain ASCII
// run. For example, "A\0B\0C\0" gives "ABC" when minLength is at most 3. Otherwise the bytes are
// retried as ASCII, so "A" alone falls short. The index advances at least one byte.
std::vector<std::string> PrintableStrings(std::span<const std::uint8_t> bytes, std::size_t minLength) {
  std::vector<std::string> strings;
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    std::size_t units = 0;
    while (i + 2 * units + 1 < n && IsPrintableAscii(bytes[i + 2 * units]) && bytes[i + 2 * units + 1] == 0) {
      ++units;
    }
    if (units >= minLength) {
      std::string text;
      for (std::size_t k = 0; k < units; ++k) text += static_cast<char>(bytes[i + 2 * k]);
      strings.push_back(std::move(text));
      i += 2 * units;
      continue;
    }
    std::size_t length = 0;
    while (i + length < n && IsPrintableAscii(bytes[i + length])) ++length;
    if (length >= minLength) strings.emplace_back(reinterpret_cast<const char*>(bytes.data() + i), length);
    i += std::max<std::size_t>(length, 1);
  }
  return strings;
}

// At most maxCount strings are taken; SlicesGroupName passes 1 to get only the first.
std::string JoinedStrings(const std::vector<std::string>& strings, std::size_t maxCount) {
  std::string joined;
  for (std::size_t k = 0; k < strings.size() && k < maxCount; ++k) {
    if (k > 0) joined += " | ";
    joined += strings[k];
  }
  return joined;
}

// Around each '@', the local part is grown leftwards and the domain rightwards, then trailing dots
// and hyphens are trimmed. A match needs a nonempty local part, a dot inside the domain, and a top
// level of at least two letters; otherwise the next '@' is tried.
std::optional<std::string> FindEmailAddress(std::string_view text) {
  for (std::size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
    std::size_t begin = at;
    while (begin > 0 && IsLocalPartCharacter(text[begin - 1])) --begin;
    std::size_t end = at + 1;
    while (end < text.size() && IsDomainCharacter(text[end])) ++end;
    while (end > at + 1 && (text[end - 1] == '.' || text[end - 1] == '-')) --end;
    const std::string_view domain = text.substr(at + 1, end - at - 1);
    const std::size_t lastDot = domain.rfind('.');
    if (begin == at || lastDot == std::string_view::npos || lastDot == 0) continue;
    const std::string_view topLevel = domain.substr(lastDot + 1);
    if (topLevel.size() >= 2 && std::all_of(topLevel.begin(), topLevel.end(), IsLetter)) {
      return std::string(text.substr(begin, end - begin));
    }
  }
  return std::nullopt;
}

// The first position that matches wins. Text shorter than 19 characters gives nullopt.
std::optional<std::string> FindDateTimeText(std::string_view text) {
  constexpr std::size_t kLength = 19;  // "YYYY:MM:DD HH:MM:SS"
  for (std::size_t at = 0; at + kLength <= text.size(); ++at) {
    if (IsDateTimeAt(text, at)) return std::string(text.substr(at, kLength));
  }
  return std::nullopt;
}

// Conversion stops at the first zero unit, and an odd last byte is ignored.
std::string Utf16BytesToUtf8(std::span<const std::uint8_t> bytes, bool bigEndian) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto unit =
        static_cast<char16_t>(bigEndian ? (bytes[i] << 8) | bytes[i + 1] : bytes[i] | (bytes[i + 1] << 8));
    if (unit == 0) break;
    text += unit;
  }
  return Utf16ToUtf8(text);
}

}  // namespace vorlanth
