#include "metadata/png/png_crc.h"

#include <array>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VORLANTH_CARRYLESS_CRC 1
#endif

namespace vorlanth {

namespace {

// Picture chunks are megabytes long, and a byte at a time was most of a
// cleaning's time. Where the processor multiplies without carry, 64 bytes
// are folded a step; elsewhere, and for the last bytes, table k holds the
// CRC of a byte followed by k zero bytes, so eight bytes are folded in one
// step (the "slicing by 8" method).
using TTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr TTables MakeTables() {
  TTables tables{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tables[0][n] = c;
  }
  for (std::size_t k = 1; k < tables.size(); ++k) {
    for (std::uint32_t n = 0; n < 256; ++n) {
      tables[k][n] = tables[0][tables[k - 1][n] & 0xFF] ^ (tables[k - 1][n] >> 8);
    }
  }
  return tables;
}

constexpr TTables kTables = MakeTables();

std::uint32_t LittleEndian32(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

// Takes and gives the running value (the CRC before its final inversion).
std::uint32_t SliceBy8(std::uint32_t c, const std::uint8_t* at, std::size_t left) {
  for (; left >= 8; left -= 8, at += 8) {
    const std::uint32_t low = c ^ LittleEndian32(at);
    const std::uint32_t high = LittleEndian32(at + 4);
    c = kTables[7][low & 0xFF] ^ kTables[6][(low >> 8) & 0xFF] ^ kTables[5][(low >> 16) & 0xFF] ^
        kTables[4][low >> 24] ^ kTables[3][high & 0xFF] ^ kTables[2][(high >> 8) & 0xFF] ^
        kTables[1][(high >> 16) & 0xFF] ^ kTables[0][high >> 24];
  }
  for (; left > 0; --left, ++at) c = kTables[0][(c ^ *at) & 0xFF] ^ (c >> 8);
  return c;
}

#ifdef VORLANTH_CARRYLESS_CRC
#define VORLANTH_CARRYLESS __attribute__((target("pclmul,sse4.1")))

VORLANTH_CARRYLESS __m128i Load(const std::uint8_t* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// A lane carried 128 bits further, by the constants for that distance,
// with the next 16 bytes added.
VORLANTH_CARRYLESS __m128i Fold(__m128i lane, __m128i constants, __m128i next) {
  return _mm_xor_si128(
      _mm_xor_si128(_mm_clmulepi64_si128(lane, constants, 0x00), _mm_clmulepi64_si128(lane, constants, 0x11)), next);
}

// Folding with carry-less multiplication (Intel's method for CRCs with the
// PCLMULQDQ instruction): 64 bytes a step in four lanes, folded to one lane,
// then to 32 bits by a Barrett reduction. The constants are powers of x
// modulo the CRC-32 polynomial, bit-reflected. Takes a multiple of 16
// bytes, at least 64, and the running value.
VORLANTH_CARRYLESS std::uint32_t FoldCarryless(std::uint32_t c, const std::uint8_t* at, std::size_t length) {
  const __m128i by64 = _mm_set_epi64x(0x1c6e41596, 0x154442bd4);
  const __m128i by16 = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);
  __m128i lanes[4] = {_mm_xor_si128(Load(at), _mm_cvtsi32_si128(static_cast<int>(c))), Load(at + 16), Load(at + 32),
                      Load(at + 48)};
  at += 64;
  length -= 64;
  for (; length >= 64; length -= 64, at += 64) {
    for (int lane = 0; lane < 4; ++lane) lanes[lane] = Fold(lanes[lane], by64, Load(at + 16 * lane));
  }
  __m128i x = lanes[0];
  for (int lane = 1; lane < 4; ++lane) x = Fold(x, by16, lanes[lane]);
  for (; length >= 16; length -= 16, at += 16) x = Fold(x, by16, Load(at));
  // 128 bits to 64, to 32, then the reduction.
  const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);
  x = _mm_xor_si128(_mm_clmulepi64_si128(x, by16, 0x10), _mm_srli_si128(x, 8));
  x = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x, low32), _mm_set_epi64x(0, 0x163cd6124), 0x00),
                    _mm_srli_si128(x, 4));
  const __m128i reduction = _mm_set_epi64x(0x1f7011641, 0x1db710641);
  __m128i quotient = _mm_clmulepi64_si128(_mm_and_si128(x, low32), reduction, 0x10);
  quotient = _mm_clmulepi64_si128(_mm_and_si128(quotient, low32), reduction, 0x00);
  return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x, quotient), 1));
}

bool CarrylessAvailable() {
  // Asked while static objects are made, perhaps before the runtime has
  // looked at the processor itself.
  __builtin_cpu_init();
  return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
}

const bool kCarrylessAvailable = CarrylessAvailable();
#endif

}  // namespace

std::uint32_t UpdatePNGCrc(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
  std::uint32_t c = crc ^ 0xFFFFFFFFu;
  const std::uint8_t* at = bytes.data();
  std::size_t left = bytes.size();
#ifdef VORLANTH_CARRYLESS_CRC
  if (kCarrylessAvailable && left >= 64) {
    const std::size_t folded = left & ~std::size_t{15};
    c = FoldCarryless(c, at, folded);
    at += folded;
    left -= folded;
  }
#endif
  return SliceBy8(c, at, left) ^ 0xFFFFFFFFu;
}

}  // namespace vorlanth
