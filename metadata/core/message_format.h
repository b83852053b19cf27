#pragma once

#include <string>
#include <string_view>

namespace vorlanth {

// A text of messages.h with its %d or %s filled in.
std::string WithNumber(const char* format, long long number);
std::string WithText(const char* format, std::string_view text);

}  // namespace vorlanth
