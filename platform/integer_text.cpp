/*
 * Parses signed integer text in decimal or hexadecimal into 32- or 64-bit values. Each public
 * parser ends in TryParse, which skips leading blanks, reads a sign and a base prefix, then
 * gathers the digits as an unsigned magnitude checked against the bound for that sign. StrToInt
 * and StrToInt64 wrap the Try forms and raise EConvertError when they fail.
 */
#include "platform/integer_text.h"

#include <limits>
#include <string>

#include "platform/exceptions.h"

namespace vorlanth {

namespace {

// A digit counts only below the base, so in base 10 the letters 'a' to 'f' give -1 and end the
// parse.
int DigitValue(char c, int base) {
  const int digit = HexDigitValue(c);
  return digit < base ? digit : -1;
}

// Parses into value when the result lies within minimum .. maximum.
bool TryParse(std::string_view text, std::int64_t minimum, std::int64_t maximum, std::int64_t& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int base = 10;
  // A lone "$", "x" or "X" is tested first; the "0x" test needs two characters left, so a plain
  // "0" stays a decimal zero.
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (text.size() - i >= 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // A text of only blanks, a sign or a prefix, such as "-" or "$", has no digits and is refused.
  if (i == text.size()) return false;
  // The magnitude is gathered unsigned, so the most negative value still fits.
  const std::uint64_t limit =
      negative ? static_cast<std::uint64_t>(-(minimum + 1)) + 1 : static_cast<std::uint64_t>(maximum);
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) return false;
    // Rejects the digit before multiplying, since magnitude * base + digit <= limit exactly when
    // magnitude <= (limit - digit) / base. For the int32 positive limit 2147483647, magnitude
    // 214748364 with digit 8 gives 2147483639 / 10 = 214748363, so it is refused; digit 7 passes.
    if (magnitude > (limit - static_cast<std::uint64_t>(digit)) / static_cast<std::uint64_t>(base)) return false;
    magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
  }
  // Negating in unsigned arithmetic wraps, so a magnitude of 2^63 becomes the int64 minimum
  // without a signed overflow; the conversion back is modular in C++20.
  value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  return true;
}

[[noreturn]] void RaiseNotAnInteger(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

}  // namespace

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool TryStrToInt(std::string_view text, std::int32_t& value) {
  std::int64_t wide = 0;
  if (!TryParse(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), wide)) {
    return false;
  }
  // No bits are lost: TryParse already kept wide within the int32 range.
  value = static_cast<std::int32_t>(wide);
  return true;
}

bool TryStrToInt64(std::string_view text, std::int64_t& value) {
  return TryParse(text, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), value);
}

std::int32_t StrToInt(std::string_view text) {
  std::int32_t value = 0;
  if (!TryStrToInt(text, value)) RaiseNotAnInteger(text);
  return value;
}

std::int64_t StrToInt64(std::string_view text) {
  std::int64_t value = 0;
  if (!TryStrToInt64(text, value)) RaiseNotAnInteger(text);
  return value;
}

}  // namespace vorlanth
