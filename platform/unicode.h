#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vorlanth {

// Byte strings are UTF-8 on this platform (its ANSI code page); wide texts
// are UTF-16. Malformed input never fails: each bad sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// The length of text without a UTF-8 sequence that is cut short at its end,
// for text that arrives in pieces: the rest is held back for the next piece.
// A run of stray continuation bytes is not held back.
std::size_t CompleteUtf8Length(std::string_view text);

// One character of UTF-8 text: its code point and how many bytes it takes.
struct TUtf8Character {
  char32_t CodePoint = 0;
  std::size_t Length = 0;
};

// The character at the start of text (which is not empty); nullopt where
// no well-formed one stands there: a stray continuation byte, a sequence cut
// short, an overlong form, a surrogate or a value above U+10FFFF.
std::optional<TUtf8Character> FirstUtf8Character(std::string_view text);

}  // namespace vorlanth
