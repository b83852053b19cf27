#include "platform/inflate.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/exceptions.h"

namespace vorlanth {

namespace {

[[noreturn]] void Damaged(const char* what) { throw EZDecompressionError(std::string("compressed data ") + what); }

// The bits of a deflate stream, each byte's lowest bit first (RFC 1951, 3.1.1).
class TBitReader {
 public:
  explicit TBitReader(std::span<const std::uint8_t> in) : FIn(in) {}

  // The next count bits (at most 24) without taking them; bits past the
  // end of the input read as zeros, and Skip refuses to take them.
  std::uint32_t Peek(int count) {
    while (FCount < count && FAt < FIn.size()) {
      FBits |= std::uint64_t{FIn[FAt++]} << FCount;
      FCount += 8;
    }
    return static_cast<std::uint32_t>(FBits & ((std::uint64_t{1} << count) - 1));
  }
  void Skip(int count) {
    if (count > FCount) Damaged("is cut short");
    FBits >>= count;
    FCount -= count;
  }
  std::uint32_t Take(int count) {
    const std::uint32_t bits = Peek(count);
    Skip(count);
    return bits;
  }
  // Drops what is left of the current byte: a stored block and the
  // checksum start at a byte.
  void ToByte() { Skip(FCount % 8); }
  // The next count whole bytes, after ToByte.
  std::span<const std::uint8_t> TakeBytes(std::size_t count) {
    // The bytes already held in the bit buffer are given back.
    FAt -= static_cast<std::size_t>(FCount / 8);
    FBits = 0;
    FCount = 0;
    if (count > FIn.size() - FAt) Damaged("is cut short");
    FAt += count;
    return FIn.subspan(FAt - count, count);
  }

 private:
  std::span<const std::uint8_t> FIn;
  std::size_t FAt = 0;
  std::uint64_t FBits = 0;
  int FCount = 0;
};

constexpr int kMaxCodeBits = 15;
// Codes up to this length are found in one look-up; longer ones, rare in
// practice, are walked a bit at a time.
constexpr int kFastBits = 9;

// A canonical Huffman code given by the code length of each symbol
// (RFC 1951, 3.2.2): codes of one length are consecutive, in the order of
// their symbols, and shorter codes come first.
class THuffmanCode {
 public:
  explicit THuffmanCode(std::span<const std::uint8_t> lengths) {
    for (const std::uint8_t length : lengths) ++FCount[length];
    FCount[0] = 0;
    int unused = 1;
    int used = 0;
    for (int length = 1; length <= kMaxCodeBits; ++length) {
      unused = unused * 2 - FCount[length];
      used += FCount[length];
      if (unused < 0) Damaged("has invalid code lengths");
    }
    // Every code is complete, but for one of a single symbol, one bit long,
    // and for an empty one (a block without distances).
    if (unused > 0 && used > 0 && !(used == 1 && FCount[1] == 1)) Damaged("has invalid code lengths");
    std::array<std::uint16_t, kMaxCodeBits + 1> next{};
    for (int length = 1; length < kMaxCodeBits; ++length) next[length + 1] = next[length] + FCount[length];
    FSymbols.resize(static_cast<std::size_t>(used));
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
      if (lengths[symbol] != 0) FSymbols[next[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);
    }
    FillFastTable();
  }

  int Decode(TBitReader& bits) const {
    if (const std::uint16_t entry = FFast[bits.Peek(kFastBits)]; entry != 0) {
      bits.Skip(entry & 15);
      return entry >> 4;
    }
    // Codes of length n are first .. first + FCount[n] - 1; the code's bits
    // come from its highest.
    int code = 0;
    int first = 0;
    int index = 0;
    for (int length = 1; length <= kMaxCodeBits; ++length) {
      code |= static_cast<int>(bits.Peek(length) >> (length - 1)) & 1;
      if (code < first + FCount[length]) {
        bits.Skip(length);
        return FSymbols[static_cast<std::size_t>(index + code - first)];
      }
      index += FCount[length];
      first = (first + FCount[length]) << 1;
      code <<= 1;
    }
    Damaged("holds a code its tables do not define");
  }

 private:
  // Each short code, its bits in stream order, fills every entry of the
  // table that starts with them: symbol << 4 | length, 0 for none.
  void FillFastTable() {
    int code = 0;
    std::size_t index = 0;
    for (int length = 1; length <= kFastBits; ++length) {
      for (int k = 0; k < FCount[length]; ++k, ++code, ++index) {
        int reversed = 0;
        for (int bit = 0; bit < length; ++bit) reversed |= (code >> bit & 1) << (length - 1 - bit);
        const auto entry = static_cast<std::uint16_t>(FSymbols[index] << 4 | length);
        for (int fill = reversed; fill < (1 << kFastBits); fill += 1 << length) FFast[fill] = entry;
      }
      code <<= 1;
    }
  }

  std::array<int, kMaxCodeBits + 1> FCount{};
  // By code: by length, then by symbol.
  std::vector<std::uint16_t> FSymbols;
  std::array<std::uint16_t, 1 << kFastBits> FFast{};
};

// Length codes 257..285 and distance codes 0..29: the base and the count of
// extra bits (RFC 1951, 3.2.5).
constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                         33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                         1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int kEndOfBlock = 256;

// The output, grown as it is produced and never past its maximum.
class TOutput {
 public:
  explicit TOutput(std::size_t maximum) : FMaximum(maximum) {}

  void Literal(std::uint8_t byte) {
    Room(1);
    FBytes.push_back(byte);
  }
  void Append(std::span<const std::uint8_t> bytes) {
    Room(bytes.size());
    FBytes.insert(FBytes.end(), bytes.begin(), bytes.end());
  }
  // Copies length bytes from distance back, which may overlap what it writes.
  void Copy(std::size_t distance, std::size_t length) {
    if (distance > FBytes.size()) Damaged("refers to bytes before its start");
    Room(length);
    for (std::size_t k = 0; k < length; ++k) FBytes.push_back(FBytes[FBytes.size() - distance]);
  }
  std::vector<std::uint8_t>& Bytes() { return FBytes; }

 private:
  void Room(std::size_t count) {
    if (count > FMaximum - FBytes.size()) {
      throw EZOutputLimitError("compressed data unpacks to more than " + std::to_string(FMaximum) + " bytes");
    }
    const std::size_t needed = FBytes.size() + count;
    if (needed > FBytes.capacity()) {
      FBytes.reserve(std::min(FMaximum, std::max({needed, FBytes.capacity() * 2, std::size_t{4096}})));
    }
  }

  std::size_t FMaximum;
  std::vector<std::uint8_t> FBytes;
};

void StoredBlock(TBitReader& bits, TOutput& out) {
  bits.ToByte();
  const std::uint32_t length = bits.Take(16);
  if (bits.Take(16) != (~length & 0xFFFF)) Damaged("has a stored block whose length is damaged");
  out.Append(bits.TakeBytes(length));
}

void CodedBlock(TBitReader& bits, const THuffmanCode& literals, const THuffmanCode& distances, TOutput& out) {
  while (true) {
    const int symbol = literals.Decode(bits);
    if (symbol < kEndOfBlock) {
      out.Literal(static_cast<std::uint8_t>(symbol));
      continue;
    }
    if (symbol == kEndOfBlock) return;
    const auto lengthCode = static_cast<std::size_t>(symbol - kEndOfBlock - 1);
    if (lengthCode >= kLengthBase.size()) Damaged("holds an invalid length code");
    const std::size_t length = kLengthBase[lengthCode] + bits.Take(kLengthExtra[lengthCode]);
    const auto distanceCode = static_cast<std::size_t>(distances.Decode(bits));
    if (distanceCode >= kDistanceBase.size()) Damaged("holds an invalid distance code");
    out.Copy(kDistanceBase[distanceCode] + bits.Take(kDistanceExtra[distanceCode]), length);
  }
}

const THuffmanCode& FixedLiterals() {
  static const THuffmanCode code = [] {
    std::array<std::uint8_t, 288> lengths{};
    std::fill(lengths.begin(), lengths.begin() + 144, 8);
    std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
    std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
    std::fill(lengths.begin() + 280, lengths.end(), 8);
    return THuffmanCode(lengths);
  }();
  return code;
}

const THuffmanCode& FixedDistances() {
  static const THuffmanCode code = [] {
    std::array<std::uint8_t, 32> lengths{};
    lengths.fill(5);
    return THuffmanCode(lengths);
  }();
  return code;
}

void DynamicBlock(TBitReader& bits, TOutput& out) {
  const auto literalCount = static_cast<std::size_t>(bits.Take(5) + 257);
  const auto distanceCount = static_cast<std::size_t>(bits.Take(5) + 1);
  const auto lengthCodeCount = static_cast<std::size_t>(bits.Take(4) + 4);
  if (literalCount > 286 || distanceCount > 30) Damaged("has invalid code lengths");
  // The code lengths are themselves coded; the lengths of that code come
  // in this order.
  constexpr std::array<std::uint8_t, 19> kOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  std::array<std::uint8_t, 19> lengthCodeLengths{};
  for (std::size_t k = 0; k < lengthCodeCount; ++k)
    lengthCodeLengths[kOrder[k]] = static_cast<std::uint8_t>(bits.Take(3));
  const THuffmanCode lengthCode(lengthCodeLengths);
  std::array<std::uint8_t, 286 + 30> lengths{};
  const std::size_t total = literalCount + distanceCount;
  for (std::size_t k = 0; k < total;) {
    const int symbol = lengthCode.Decode(bits);
    if (symbol < 16) {
      lengths[k++] = static_cast<std::uint8_t>(symbol);
      continue;
    }
    // 16 repeats the previous length 3..6 times; 17 and 18 give 3..10 and
    // 11..138 zeros.
    if (symbol == 16 && k == 0) Damaged("has invalid code lengths");
    const std::uint8_t value = symbol == 16 ? lengths[k - 1] : 0;
    const std::size_t repeat = symbol == 16 ? 3 + bits.Take(2) : symbol == 17 ? 3 + bits.Take(3) : 11 + bits.Take(7);
    if (repeat > total - k) Damaged("has invalid code lengths");
    std::fill_n(lengths.begin() + static_cast<std::ptrdiff_t>(k), repeat, value);
    k += repeat;
  }
  if (lengths[kEndOfBlock] == 0) Damaged("has invalid code lengths");
  const auto all = std::span<const std::uint8_t>(lengths);
  CodedBlock(bits, THuffmanCode(all.first(literalCount)), THuffmanCode(all.subspan(literalCount, distanceCount)), out);
}

std::uint32_t Adler32(std::span<const std::uint8_t> bytes) {
  constexpr std::uint32_t kModulus = 65521;
  // The most bytes summed before b could overflow 32 bits.
  constexpr std::size_t kRun = 5552;
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  while (!bytes.empty()) {
    const std::size_t run = std::min(kRun, bytes.size());
    for (const std::uint8_t byte : bytes.first(run)) {
      a += byte;
      b += a;
    }
    a %= kModulus;
    b %= kModulus;
    bytes = bytes.subspan(run);
  }
  return b << 16 | a;
}

}  // namespace

std::vector<std::uint8_t> InflateZlib(std::span<const std::uint8_t> stream, std::size_t maxOutput) {
  // RFC 1950: method 8 (deflate) with a window of at most 32 KiB, the check
  // bits right, and no preset dictionary, which no reader of ours has.
  if (stream.size() < 2) Damaged("is cut short");
  const unsigned method = stream[0];
  const unsigned flags = stream[1];
  if ((method & 15) != 8 || method >> 4 > 7 || (method << 8 | flags) % 31 != 0 || (flags & 0x20) != 0) {
    Damaged("has no valid zlib header");
  }
  TBitReader bits(stream.subspan(2));
  TOutput out(maxOutput);
  for (bool last = false; !last;) {
    last = bits.Take(1) != 0;
    switch (bits.Take(2)) {
      case 0:
        StoredBlock(bits, out);
        break;
      case 1:
        CodedBlock(bits, FixedLiterals(), FixedDistances(), out);
        break;
      case 2:
        DynamicBlock(bits, out);
        break;
      default:
        Damaged("has a block of an invalid type");
    }
  }
  bits.ToByte();
  std::uint32_t checksum = 0;
  for (int k = 0; k < 4; ++k) checksum = checksum << 8 | bits.Take(8);
  if (checksum != Adler32(out.Bytes())) Damaged("does not match its checksum");
  return std::move(out.Bytes());
}

}  // namespace vorlanth
