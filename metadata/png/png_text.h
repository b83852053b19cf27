#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vorlanth {

// The most a compressed text is unpacked to; a raw profile's Exif, in
// hexadecimal, takes a small part of it.
inline constexpr std::size_t PNGMaxTextSize = 16 << 20;

// The text of a text chunk (type tEXt, zTXt or iTXt) after its keyword
// and, in iTXt, its language fields; zTXt's and a compressed iTXt's
// unpacked, at most maxText bytes. nullopt when its fields are broken (a
// NUL missing). EZDecompressionError when compressed text is damaged or
// not deflated; EZOutputLimitError when it unpacks to more than maxText.
std::optional<std::string> ReadPNGText(const std::string& type, std::span<const std::uint8_t> data,
                                       std::size_t maxText);

// The bytes a raw profile holds, as ImageMagick writes it: a line with its
// name, one with its length, then the bytes in hexadecimal across many lines.
std::vector<std::uint8_t> RawProfileBytes(const std::string& text);

// The TIFF data of a raw Exif or APP1 profile: its bytes without the Exif
// signature they may start with.
std::vector<std::uint8_t> RawExifProfileTiff(const std::string& text);

}  // namespace vorlanth
