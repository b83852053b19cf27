/*
 * Small text helpers for tag values: ASCII checks, and conversion between unsigned 32-bit numbers
 * or fractions and their text.
 */
#include "metadata/exif/value_text.h"

#include "platform/integer_text.h"

namespace vorlanth {

bool ContainsOnlyAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) > 127) return false;
  }
  return true;
}

bool ContainsOnlyAscii(std::u16string_view text) {
  for (char16_t c : text) {
    if (c > 127) return false;
  }
  return true;
}

bool TryStrToLongWord(std::string_view text, std::uint32_t& value) {
  std::int64_t wide = 0;
  // Read as 64-bit first, so "-1" and "4294967296" are rejected instead of wrapping.
  if (!TryStrToInt64(text, wide) || wide < 0 || wide > 0xFFFFFFFF) return false;
  value = static_cast<std::uint32_t>(wide);
  return true;
}

std::string RationalToStr(const TRationalValue& value) {
  if (value.Denominator == 0) return {};
  if (value.Denominator == 1) return std::to_string(value.Numerator);
  // Example: 4294967295/2 prints as "-1/2".
  return std::to_string(static_cast<std::int32_t>(value.Numerator)) + "/" +
         std::to_string(static_cast<std::int32_t>(value.Denominator));
}

TRationalValue StrToRational(std::string_view text) {
  TRationalValue value;
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) {
    if (!TryStrToLongWord(text, value.Numerator)) return {};
    value.Denominator = 1;
  } else if (!TryStrToLongWord(text.substr(0, slash), value.Numerator) ||
             !TryStrToLongWord(text.substr(slash + 1), value.Denominator)) {
    return {};
  }
  return value;
}

}  // namespace vorlanth
