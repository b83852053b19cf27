/*
 * Implements ASCII-only case folding and comparison: only 'A' to 'Z' change, and every other byte
 * compares by its unsigned value.
 */
#include "platform/ascii_case.h"

#include <algorithm>

namespace vorlanth {

namespace {

unsigned char Lower(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

}  // namespace

char AsciiUpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }

std::string AsciiLowerCase(std::string_view text) {
  std::string lower(text.size(), '\0');
  std::transform(text.begin(), text.end(), lower.begin(), [](char c) { return static_cast<char>(Lower(c)); });
  return lower;
}

bool SameTextIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // Strings of unequal length fail before any byte is compared.
  return a.size() == b.size() && CompareTextIgnoringAsciiCase(a, b) == 0;
}

// Compares folded bytes up to the shorter length, then the shorter string sorts first, so "abc"
// comes before "ABCD".
int CompareTextIgnoringAsciiCase(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const int difference = Lower(a[i]) - Lower(b[i]);
    if (difference != 0) return difference;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace vorlanth
