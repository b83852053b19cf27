#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorlanth {

// The bytes of one element as a tag holds it: host order.
template <class T>
std::span<const std::uint8_t> HostOrderBytes(const T& value) {
  return {reinterpret_cast<const std::uint8_t*>(&value), sizeof value};
}

// The bytes of an ASCII tag: the text and a terminating NUL.
std::vector<std::uint8_t> AsciiTagBytes(std::string_view text);

// The bytes of a Windows XP text tag: UTF-16LE code units and one zero unit.
std::vector<std::uint8_t> WideTagBytes(std::u16string_view text);
// The text of such bytes: (size div 2) - 1 code units, none below 2 bytes.
std::u16string WideTagText(std::span<const std::uint8_t> bytes);

}  // namespace vorlanth
