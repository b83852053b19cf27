/*
 * Converts TIFF numbers between the host's little-endian order and a block's byte order as they
 * cross a TStream, and tests for a byte signature at the stream's position. Reads fill a
 * host-order variable straight from the stream and swap it only for big-endian blocks. Writes swap
 * a copy before it goes out, so callers always hand over and get back host-order values.
 * HasSignature reads ahead and seeks back unless a match is to be consumed.
 */
#include "metadata/core/stream_helper.h"

#include <bit>
#include <cstring>

#include "platform/exceptions.h"

namespace vorlanth {

// Every unswapped path copies raw host bytes as the little-endian form, so on a big-endian host
// each of those paths would turn every value around.
static_assert(std::endian::native == std::endian::little, "the TIFF routines assume a little-endian host");

namespace {

bool Swapped(TTiffByteOrder byteOrder) { return byteOrder == TTiffByteOrder::boBigEndian; }

// Rotating by 8 within 16 bits exchanges the two bytes: 0x1234 becomes 0x3412.
std::uint16_t SwapWord(std::uint16_t value) { return static_cast<std::uint16_t>((value << 8) | (value >> 8)); }

}  // namespace

std::uint32_t SwapLongWord(std::uint32_t value) {
  // Each byte moves to its mirrored place: 0x11223344 becomes 0x44332211.
  return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

std::int32_t SwapLongInt(std::int32_t value) {
  return static_cast<std::int32_t>(SwapLongWord(static_cast<std::uint32_t>(value)));
}

double SwapDouble(double value) {
  auto bits = std::bit_cast<std::uint64_t>(value);
  // Swapping each 32-bit half and exchanging the halves reverses all eight bytes. bit_cast moves
  // the bits without any numeric conversion of the double.
  bits = (std::uint64_t{SwapLongWord(static_cast<std::uint32_t>(bits))} << 32) |
         SwapLongWord(static_cast<std::uint32_t>(bits >> 32));
  return std::bit_cast<double>(bits);
}

std::uint8_t ReadByte(TStream& stream) {
  std::uint8_t value = 0;
  stream.ReadBuffer(&value, 1);
  return value;
}

std::uint16_t ReadWord(TStream& stream, TTiffByteOrder byteOrder) {
  std::uint16_t value = 0;
  // The bytes land in host order, so for a little-endian block the value is already right and
  // needs no swap.
  stream.ReadBuffer(&value, sizeof value);
  return Swapped(byteOrder) ? SwapWord(value) : value;
}

std::int32_t ReadLongInt(TStream& stream, TTiffByteOrder byteOrder) {
  std::int32_t value = 0;
  stream.ReadBuffer(&value, sizeof value);
  return Swapped(byteOrder) ? SwapLongInt(value) : value;
}

std::uint32_t ReadLongWord(TStream& stream, TTiffByteOrder byteOrder) {
  std::uint32_t value = 0;
  stream.ReadBuffer(&value, sizeof value);
  return Swapped(byteOrder) ? SwapLongWord(value) : value;
}

double ReadDouble(TStream& stream, TTiffByteOrder byteOrder) {
  double value = 0;
  stream.ReadBuffer(&value, sizeof value);
  return Swapped(byteOrder) ? SwapDouble(value) : value;
}

void WriteByte(TStream& stream, std::uint8_t value) { stream.WriteBuffer(&value, 1); }

void WriteWord(TStream& stream, std::uint16_t value, TTiffByteOrder byteOrder) {
  if (Swapped(byteOrder)) {
    // Sending the high byte first is the big-endian order, so no swapped copy of the value is
    // needed.
    WriteByte(stream, static_cast<std::uint8_t>(value >> 8));
    WriteByte(stream, static_cast<std::uint8_t>(value));
  } else {
    stream.WriteBuffer(&value, sizeof value);
  }
}

void WriteLongInt(TStream& stream, std::int32_t value, TTiffByteOrder byteOrder) {
  if (Swapped(byteOrder)) value = SwapLongInt(value);
  stream.WriteBuffer(&value, sizeof value);
}

void WriteLongWord(TStream& stream, std::uint32_t value, TTiffByteOrder byteOrder) {
  if (Swapped(byteOrder)) value = SwapLongWord(value);
  stream.WriteBuffer(&value, sizeof value);
}

void WriteDouble(TStream& stream, double value, TTiffByteOrder byteOrder) {
  if (Swapped(byteOrder)) value = SwapDouble(value);
  stream.WriteBuffer(&value, sizeof value);
}

bool HasSignature(TStream& stream, std::span<const std::uint8_t> signature, bool moveOnMatch) {
  if (signature.empty()) return true;
  const auto length = static_cast<std::int64_t>(signature.size());
  // With position 0 in a 2-byte stream and a 2-byte signature, 0 + 2 >= 2 returns false before
  // anything is read.
  if (stream.Position() + length >= stream.Size()) return false;
  std::uint8_t buffer[255];
  // The size check comes first, so an overlong signature on a too-short stream returns false
  // rather than throwing.
  if (signature.size() > sizeof buffer) throw ERangeError();
  stream.ReadBuffer(buffer, signature.size());
  const bool matched = std::memcmp(buffer, signature.data(), signature.size()) == 0;
  // Seeking back by the signature's length restores the start position on a mismatch, and also on
  // a match the caller did not want consumed.
  if (!(matched && moveOnMatch)) stream.Seek(-length, TSeekOrigin::soCurrent);
  return matched;
}

// The signature is the two-byte JPEG start-of-image marker.
bool HasJPEGHeader(TStream& stream, bool moveOnMatch) { return HasSignature(stream, JPEGStartOfImage, moveOnMatch); }

}  // namespace vorlanth
