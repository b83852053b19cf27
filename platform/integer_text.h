#pragma once

#include <cstdint>
#include <string_view>

namespace vorlanth {

// Integer texts: optional leading blanks, an optional "-" or "+", then decimal
// digits, or hexadecimal digits (either case) after "$", "x", "X", "0x" or
// "0X". Nothing may follow the digits. The value, sign included, must lie in
// the signed range of the target width, for hexadecimal texts too.
bool TryStrToInt(std::string_view text, std::int32_t& value);
bool TryStrToInt64(std::string_view text, std::int64_t& value);

// The value of a hexadecimal digit of either case; -1 for any other character.
int HexDigitValue(char c);

// As above, raising EConvertError ("'TEXT' is not a valid integer value").
std::int32_t StrToInt(std::string_view text);
std::int64_t StrToInt64(std::string_view text);

}  // namespace vorlanth
