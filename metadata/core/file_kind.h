#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vorlanth {

// The most leading bytes DescribeNotJPEG looks at.
inline constexpr std::size_t FileKindSignatureSize = 64;

// Why a file that does not start with SOI is no JPEG file, naming the kind
// of file its first bytes show (PNG, GIF, WebP, HEIC, AVIF, TIFF, BMP, PDF)
// so that its owner knows what it is: a text of messages.h.
std::string DescribeNotJPEG(std::span<const std::uint8_t> firstBytes);

// Whether the first bytes are an ISO media file's ftyp box naming a HEIF
// brand (HEIC, AVIF and their sequences).
bool HasHEIFBrand(std::span<const std::uint8_t> firstBytes);

}  // namespace vorlanth
