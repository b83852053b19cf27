#pragma once

#include <string>
#include <string_view>

namespace vorlanth {

// Byte strings are UTF-8 on this platform (its ANSI code page); wide texts
// are UTF-16. Malformed input never fails: each bad sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace vorlanth
