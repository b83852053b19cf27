/*
 * Builds each code page's lead-byte set once, as a function-local static, and tells character
 * lengths and trail bytes by walking the text from its start.
 */
#include "app/job/code_page.h"

namespace vorlanth {

namespace {

std::bitset<256> ByteRanges(std::initializer_list<std::pair<int, int>> ranges) {
  std::bitset<256> bytes;
  for (const auto& [first, last] : ranges) {
    // Both ends are inclusive, so {0x81, 0x9F} sets 31 bytes.
    for (int byte = first; byte <= last; ++byte) bytes.set(static_cast<std::size_t>(byte));
  }
  return bytes;
}

}  // namespace

const TCodePage& TCodePage::ShiftJis() {
  static const TCodePage codePage(ByteRanges({{0x81, 0x9F}, {0xE0, 0xFC}}));
  return codePage;
}

const TCodePage& TCodePage::Utf8() {
  // With no lead bytes, every character has length 1.
  static const TCodePage codePage{std::bitset<256>{}};
  return codePage;
}

const TCodePage& TCodePage::System() { return Utf8(); }

std::size_t TCodePage::CharLength(std::string_view text, std::size_t index) const {
  // A lead byte at the last index counts as 1, so a walk never steps past the end of the text.
  return IsLeadByte(static_cast<std::uint8_t>(text[index])) && index + 1 < text.size() ? 2 : 1;
}

bool TCodePage::IsTrailByte(std::string_view text, std::size_t index) const {
  // Only a walk from the start tells lead from trail: both ranges overlap.
  std::size_t start = 0;
  while (start < index) {
    const std::size_t length = CharLength(text, start);
    // Index falls inside the character that begins at start. For example, with a lead byte at 0
    // and index 1, length 2 gives 0 + 2 > 1, so the result is true.
    if (start + length > index) return true;
    start += length;
  }
  // The walk landed exactly on index, so a character begins there.
  return false;
}

}  // namespace vorlanth
