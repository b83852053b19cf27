// The zlib inflater on streams made by Python's zlib (stored, fixed and
// dynamic blocks) and on streams built here bit by bit for each kind of
// damage; Python's streams at every level are in inflate_python_posix_test.
#include "platform/inflate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/bytes.h"
#include "tests/support/deflate_bits.h"

namespace vorlanth {
namespace {

using test::Bytes;
using test::BytesOf;
using test::MakeBytes;
using test::TBitWriter;

std::string Inflated(const Bytes& stream, std::size_t maximum = 1 << 20) {
  const std::vector<std::uint8_t> bytes = InflateZlib(stream, maximum);
  return std::string(bytes.begin(), bytes.end());
}

// The message of the EZDecompressionError the stream raises; "" when none.
std::string Failure(const Bytes& stream, std::size_t maximum = 1 << 20) {
  try {
    InflateZlib(stream, maximum);
  } catch (const EZDecompressionError& e) {
    return e.Message();
  }
  return "";
}

const Bytes kStored = MakeBytes({0x78, 0x01, 0x01, 0x03, 0x00, 0xFC, 0xFF, 0x61, 0x62, 0x63, 0x02, 0x4D, 0x01, 0x27});
const Bytes kFixed =
    MakeBytes({0x78, 0x9C, 0xCB, 0x48, 0xCD, 0xC9, 0xC9, 0x57, 0xC8, 0x40, 0x90, 0x00, 0x3A, 0x2E, 0x06, 0x7D});
const Bytes kDynamic = MakeBytes({0x78, 0xDA, 0x25, 0x89, 0xC1, 0x0D, 0x00, 0x30, 0x10, 0x82, 0x66, 0x05, 0xF7,
                                  0xDF, 0xA1, 0xD5, 0x7B, 0x18, 0x09, 0x00, 0x41, 0xC0, 0x94, 0xFE, 0x8F, 0x50,
                                  0x8B, 0x4C, 0xBA, 0xD9, 0x78, 0xB2, 0x35, 0x3C, 0xB9, 0x9D, 0x16, 0xDF});
const Bytes kEmpty = MakeBytes({0x78, 0xDA, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});

TEST(InflateZlib, ReadsEachKindOfBlockAsPythonWroteIt) {
  const std::pair<Bytes, std::string> cases[] = {
      {kStored, "abc"},
      {kFixed, "hello hello hello"},
      {kDynamic, "aaacabaaabcaacaaababcaaabbbababaaacaabcaabcbaabaababaabbbaca"},
      {kEmpty, ""},
  };
  for (const auto& [stream, text] : cases) {
    // The block type is in bits 1-2 of the first byte after the header.
    SCOPED_TRACE("block type " + std::to_string(stream[2] >> 1 & 3));
    EXPECT_EQ(Inflated(stream), text);
    // Exactly as large as the maximum is accepted, one byte more is not.
    EXPECT_EQ(Inflated(stream, text.size()), text);
    if (!text.empty()) {
      EXPECT_THROW(InflateZlib(stream, text.size() - 1), EZOutputLimitError);
    }
  }
}

TEST(InflateZlib, ACopyMayOverlapWhatItWrites) {
  // 'a', then 258 bytes from one back: a run of 259 'a's.
  TBitWriter bits;
  bits.Bits(1, 1).Bits(1, 2).FixedSymbol('a').FixedLongestRepeat().FixedSymbol(256);
  // With the Adler-32 of 259 'a's, as Python's zlib.adler32 gives it.
  const Bytes stream = test::Concat({bits.ZlibStream(), MakeBytes({0xD9, 0xA8, 0x62, 0x24})});
  EXPECT_EQ(Inflated(stream), std::string(259, 'a'));
}

TEST(InflateZlib, EachDamageIsToldInPlainWords) {
  const auto fixedBlock = [](unsigned length, unsigned distanceCode) {
    TBitWriter bits;
    bits.Bits(1, 1).Bits(1, 2).FixedSymbol('a').FixedSymbol(length).Code(distanceCode, 5).FixedSymbol(256);
    return bits.ZlibStream();
  };
  const auto dynamicHeader = [](unsigned literals, unsigned distances, std::vector<unsigned> lengthCodeLengths) {
    TBitWriter bits;
    bits.Bits(1, 1)
        .Bits(2, 2)
        .Bits(literals - 257, 5)
        .Bits(distances - 1, 5)
        .Bits(static_cast<unsigned>(lengthCodeLengths.size() - 4), 4);
    for (const unsigned length : lengthCodeLengths) bits.Bits(length, 3);
    return bits;
  };
  Bytes badChecksum = kFixed;
  badChecksum.back() ^= 1;
  Bytes badStoredLength = kStored;
  badStoredLength[5] ^= 1;
  const std::pair<const char*, Bytes> cases[] = {
      {"compressed data has no valid zlib header", MakeBytes({0x78, 0x02, 0x03, 0x00})},
      {"compressed data has no valid zlib header", MakeBytes({0x77, 0x9C ^ 0x1F, 0x03, 0x00})},
      // A preset dictionary.
      {"compressed data has no valid zlib header", MakeBytes({0x78, 0x20, 0, 0, 0, 0, 0x03, 0x00})},
      {"compressed data has a block of an invalid type", MakeBytes({0x78, 0x01, 0x07})},
      {"compressed data has a stored block whose length is damaged", badStoredLength},
      // 287 literal codes, beyond the 286 the format has.
      {"compressed data has invalid code lengths", dynamicHeader(287, 1, {2, 2, 2, 2}).ZlibStream()},
      // Nineteen one-bit codes for the code lengths.
      {"compressed data has invalid code lengths", dynamicHeader(257, 1, std::vector<unsigned>(19, 1)).ZlibStream()},
      // Two of four two-bit codes used: an incomplete code.
      {"compressed data has invalid code lengths", dynamicHeader(257, 1, {2, 2, 0, 0}).ZlibStream()},
      // A first length that repeats the one before it: code 1 of the two
      // one-bit codes is symbol 16.
      {"compressed data has invalid code lengths",
       dynamicHeader(257, 1, {1, 0, 0, 1}).Code(1, 1).Bits(0, 2).ZlibStream()},
      // "a" then a copy from two bytes back.
      {"compressed data refers to bytes before its start", fixedBlock(257, 1)},
      {"compressed data holds an invalid distance code", fixedBlock(257, 30)},
      {"compressed data does not match its checksum", badChecksum},
      {"compressed data is cut short", MakeBytes({0x78})},
  };
  for (const auto& [message, stream] : cases) {
    SCOPED_TRACE(message);
    EXPECT_EQ(Failure(stream), message);
  }
}

TEST(InflateZlib, EveryCutOfAStreamIsToldAsCut) {
  for (const Bytes& stream : {kStored, kFixed, kDynamic, kEmpty}) {
    for (std::size_t size = 2; size < stream.size(); ++size) {
      SCOPED_TRACE(std::to_string(size) + " of " + std::to_string(stream.size()) + " bytes");
      EXPECT_EQ(Failure(Bytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(size))),
                "compressed data is cut short");
    }
  }
}

TEST(InflateZlib, ALargeOutputIsRefusedAtItsMaximum) {
  // A stored block of 10 bytes given a maximum of 9.
  const Bytes stream = MakeBytes(
      {0x78, 0x01, 0x01, 10, 0, 0xF5, 0xFF, '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 0x0A, 0xFF, 0x02, 0x0E});
  EXPECT_EQ(Inflated(stream), "0123456789");
  try {
    InflateZlib(stream, 9);
    ADD_FAILURE() << "accepted";
  } catch (const EZOutputLimitError& e) {
    EXPECT_EQ(e.Message(), "compressed data unpacks to more than 9 bytes");
  }
  EXPECT_EQ(Inflated(BytesOf(std::string_view("\x78\x01\x01\x00\x00\xFF\xFF\x00\x00\x00\x01", 11)), 0), "");
  // 16 MiB from 100 KiB stops at the maximum.
  EXPECT_THROW(InflateZlib(test::ZlibRunWithoutChecksum(65536), 1 << 20), EZOutputLimitError);
}

}  // namespace
}  // namespace vorlanth
