#pragma once

#include "tests/support/bytes.h"

namespace vorlanth::test {

// A deflate stream written bit by bit, each byte's lowest bit first; a
// Huffman code's bits go from its highest (RFC 1951, 3.1.1). For streams
// no compressor writes: damaged ones, and runs far longer than their bytes.
class TBitWriter {
 public:
  TBitWriter& Bits(unsigned value, int count) {
    for (int k = 0; k < count; ++k) Bit(value >> k & 1);
    return *this;
  }
  TBitWriter& Code(unsigned code, int length) {
    for (int k = length - 1; k >= 0; --k) Bit(code >> k & 1);
    return *this;
  }
  // The fixed code's literals 0..143 and 256..279 (RFC 1951, 3.2.6).
  TBitWriter& FixedSymbol(unsigned symbol) { return symbol < 144 ? Code(0x30 + symbol, 8) : Code(symbol - 256, 7); }
  // 258 bytes copied from one back: length code 285, distance code 0.
  TBitWriter& FixedLongestRepeat() { return Code(0xC5, 8).Code(0, 5); }
  // With a zlib header in front.
  Bytes ZlibStream() const { return Concat({MakeBytes({0x78, 0x01}), FBytes}); }

 private:
  void Bit(unsigned bit) {
    if (FUsed % 8 == 0) FBytes.push_back(0);
    FBytes.back() |= static_cast<std::uint8_t>(bit << (FUsed % 8));
    ++FUsed;
  }
  Bytes FBytes;
  int FUsed = 0;
};

// A zlib stream of one fixed block that unpacks to 1 + 258 * repeats bytes
// of 'a', without its checksum: a reader must stop at its maximum first.
inline Bytes ZlibRunWithoutChecksum(int repeats) {
  TBitWriter bits;
  bits.Bits(1, 1).Bits(1, 2).FixedSymbol('a');
  for (int k = 0; k < repeats; ++k) bits.FixedLongestRepeat();
  bits.FixedSymbol(256);
  return bits.ZlibStream();
}

}  // namespace vorlanth::test
