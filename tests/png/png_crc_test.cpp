// The chunk CRC against values another implementation (Python's zlib.crc32)
// gives, whole and fed in pieces of every alignment, since the 64-byte
// folds, the eight-byte steps and the byte steps must join anywhere.
#include "metadata/png/png_crc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vorlanth {
namespace {

std::span<const std::uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(PNGCrc, MatchesZlibsCrc32WholeAndInPieces) {
  EXPECT_EQ(UpdatePNGCrc(0, {}), 0u);
  EXPECT_EQ(UpdatePNGCrc(0, BytesOf("123456789")), 0xCBF43926u);
  EXPECT_EQ(UpdatePNGCrc(0, BytesOf("IEND")), 0xAE426082u);
  std::vector<std::uint8_t> pattern(1000);
  for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<std::uint8_t>(i * 7 + 3);
  constexpr std::uint32_t kPatternCrc = 0x17BC2A46u;
  EXPECT_EQ(UpdatePNGCrc(0, pattern), kPatternCrc);
  for (const std::size_t piece : {1u, 3u, 7u, 8u, 9u, 15u, 64u, 999u}) {
    SCOPED_TRACE(piece);
    std::uint32_t crc = 0;
    for (std::size_t at = 0; at < pattern.size(); at += piece) {
      crc = UpdatePNGCrc(crc, std::span(pattern).subspan(at, std::min(piece, pattern.size() - at)));
    }
    EXPECT_EQ(crc, kPatternCrc);
  }
  // Long enough for many 64-byte folds, and no multiple of 16.
  std::vector<std::uint8_t> large(100003);
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(((i * i) >> 3 ^ i * 13) & 0xFF);
  EXPECT_EQ(UpdatePNGCrc(0, large), 0xC2A1BE06u);
}

}  // namespace
}  // namespace vorlanth
