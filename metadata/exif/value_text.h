#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "metadata/exif/rational.h"

namespace vorlanth {

// True when every character code is 0..127; true for the empty text.
bool ContainsOnlyAscii(std::string_view text);
bool ContainsOnlyAscii(std::u16string_view text);

// A 64-bit integer text (see platform/integer_text.h) whose value lies in
// 0..4294967295.
bool TryStrToLongWord(std::string_view text, std::uint32_t& value);

// Empty for a missing value, the numerator alone over 1 (read unsigned), else
// "N/D" with both numbers read as signed 32-bit.
std::string RationalToStr(const TRationalValue& value);

// "N/D" or "N" (over 1), each number a TryStrToLongWord text; anything else,
// negative numbers included, gives the missing value 0/0.
TRationalValue StrToRational(std::string_view text);

}  // namespace vorlanth
