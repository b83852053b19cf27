#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorlanth {

// What the file-name rules must know of a code page: which bytes open a
// character of two bytes, so that the second byte of such a character is
// never taken for a separator, a dot or an underscore of its own.
class TCodePage {
 public:
  // Japanese Windows names: lead bytes 0x81-0x9F and 0xE0-0xFC; the second
  // byte may be the byte of "\" or "_".
  static const TCodePage& ShiftJis();
  // Every byte of a multi-byte UTF-8 character is 0x80 or above, so none is
  // ever an ASCII byte: for these rules UTF-8 has no two-byte characters.
  static const TCodePage& Utf8();
  // The code page of file names on this platform: UTF-8.
  static const TCodePage& System();

  bool IsLeadByte(std::uint8_t byte) const { return FLeadBytes.test(byte); }
  // The length (1 or 2) of the character that starts at text[index]; a lead
  // byte at the very end stands alone.
  std::size_t CharLength(std::string_view text, std::size_t index) const;
  // True when text[index] is the second byte of a two-byte character.
  bool IsTrailByte(std::string_view text, std::size_t index) const;

 private:
  explicit TCodePage(std::bitset<256> leadBytes) : FLeadBytes(leadBytes) {}
  std::bitset<256> FLeadBytes;
};

}  // namespace vorlanth
