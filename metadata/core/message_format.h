#pragma once

#include <string>
#include <string_view>

namespace vorlanth {

// A text of messages.h with its %d or %s filled in.
std::string WithNumber(const char* format, long long number);
std::string WithText(const char* format, std::string_view text);

// "0x" and the number in hexadecimal, at least digits wide: how marker bytes,
// tag numbers and resource ids are named where they have no name.
std::string HexText(unsigned value, int digits);

}  // namespace vorlanth
