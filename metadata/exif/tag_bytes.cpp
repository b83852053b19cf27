/*
 * Converts text to and from the bytes that ASCII and Windows XP text tags hold. ASCII gets a NUL
 * appended. UTF-16 units are written low byte first, followed by a zero unit, which reading leaves
 * off.
 */
#include "metadata/exif/tag_bytes.h"

namespace vorlanth {

std::vector<std::uint8_t> AsciiTagBytes(std::string_view text) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

std::vector<std::uint8_t> WideTagBytes(std::u16string_view text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve((text.size() + 1) * 2);
  for (char16_t unit : text) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  bytes.insert(bytes.end(), 2, 0);
  return bytes;
}

std::u16string WideTagText(std::span<const std::uint8_t> bytes) {
  // The last whole unit is taken as the terminator and not read: 6 bytes give 2 units, and so do
  // 7.
  const std::size_t units = bytes.size() < 2 ? 0 : bytes.size() / 2 - 1;
  std::u16string text(units, u'\0');
  for (std::size_t i = 0; i < units; ++i) {
    text[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  }
  return text;
}

}  // namespace vorlanth
