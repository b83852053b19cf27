#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/stream.h"

namespace vorlanth {

// Byte order of a TIFF block. Values are held in host (little-endian) order
// and converted where they cross the stream.
enum class TTiffByteOrder : std::uint8_t { boLittleEndian = 0, boBigEndian = 1 };

inline constexpr std::array<std::uint8_t, 2> JPEGStartOfImage = {0xFF, 0xD8};
inline constexpr std::uint16_t TiffMagic = 42;

std::int32_t SwapLongInt(std::int32_t value);
std::uint32_t SwapLongWord(std::uint32_t value);
double SwapDouble(double value);

// Exact reads and writes: a short stream raises EReadError / EWriteError.
std::uint8_t ReadByte(TStream& stream);
std::uint16_t ReadWord(TStream& stream, TTiffByteOrder byteOrder);
std::int32_t ReadLongInt(TStream& stream, TTiffByteOrder byteOrder);
std::uint32_t ReadLongWord(TStream& stream, TTiffByteOrder byteOrder);
double ReadDouble(TStream& stream, TTiffByteOrder byteOrder);
void WriteByte(TStream& stream, std::uint8_t value);
void WriteWord(TStream& stream, std::uint16_t value, TTiffByteOrder byteOrder);
void WriteLongInt(TStream& stream, std::int32_t value, TTiffByteOrder byteOrder);
void WriteLongWord(TStream& stream, std::uint32_t value, TTiffByteOrder byteOrder);
void WriteDouble(TStream& stream, double value, TTiffByteOrder byteOrder);

// Whether the bytes at the stream's position equal the signature (at most
// 255 bytes). A match needs more bytes in the stream than the signature holds.
// The stream moves past the signature only on a match with moveOnMatch.
bool HasSignature(TStream& stream, std::span<const std::uint8_t> signature, bool moveOnMatch);
bool HasJPEGHeader(TStream& stream, bool moveOnMatch);

}  // namespace vorlanth
