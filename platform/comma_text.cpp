/*
 * Splits and joins comma-separated text. Items may be quoted, with a doubled quote standing for
 * one quote, and any byte up to space counts as blank.
 */
#include "platform/comma_text.h"

namespace vorlanth {

namespace {

constexpr char kQuote = '"';
constexpr char kDelimiter = ',';

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Reads a quoted item starting at the opening quote; i ends past the closing one.
std::string ExtractQuoted(std::string_view text, std::size_t& i) {
  std::string item;
  // An unclosed quote makes the rest of the text the item.
  for (++i; i < text.size(); ++i) {
    if (text[i] == kQuote) {
      if (i + 1 < text.size() && text[i + 1] == kQuote) {
        item += kQuote;
        ++i;
      } else {
        ++i;
        break;
      }
    } else {
      item += text[i];
    }
  }
  return item;
}

}  // namespace

std::vector<std::string> SplitCommaText(std::string_view text) {
  std::vector<std::string> items;
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  while (i < text.size()) {
    if (text[i] == kQuote) {
      items.push_back(ExtractQuoted(text, i));
    } else {
      const std::size_t start = i;
      while (i < text.size() && !IsBlank(text[i]) && text[i] != kDelimiter) ++i;
      items.emplace_back(text.substr(start, i - start));
    }
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i < text.size() && text[i] == kDelimiter) {
      // A comma that is the very last byte adds an empty item, so "a," gives "a" and "".
      if (i + 1 == text.size()) items.emplace_back();
      ++i;
      while (i < text.size() && IsBlank(text[i])) ++i;
    }
  }
  return items;
}

std::string JoinCommaText(const std::vector<std::string>& items) {
  // A lone empty item is written as two quotes so that splitting it gives the item back; an empty
  // list gives empty text.
  if (items.size() == 1 && items[0].empty()) return std::string(2, kQuote);
  std::string text;
  for (std::size_t n = 0; n < items.size(); ++n) {
    if (n > 0) text += kDelimiter;
    const std::string& item = items[n];
    bool needsQuotes = false;
    // Blanks, quotes and commas force quoting, so a"b is written as "a""b".
    for (char c : item) needsQuotes = needsQuotes || IsBlank(c) || c == kQuote || c == kDelimiter;
    if (!needsQuotes) {
      text += item;
      continue;
    }
    text += kQuote;
    for (char c : item) {
      if (c == kQuote) text += kQuote;
      text += c;
    }
    text += kQuote;
  }
  return text;
}

}  // namespace vorlanth
