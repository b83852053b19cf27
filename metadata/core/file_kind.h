#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/stream.h"

namespace vorlanth {

// The most leading bytes DescribeNotJPEG looks at.
inline constexpr std::size_t FileKindSignatureSize = 64;

// A file's leading bytes, as many as it holds up to FileKindSignatureSize,
// read from its start however a pipe hands them over; the stream is left
// at its start.
using TFileSignature = std::array<std::uint8_t, FileKindSignatureSize>;
std::span<const std::uint8_t> ReadFileSignature(TStream& stream, TFileSignature& first);

// Why a file that does not start with SOI is no JPEG file, naming the kind
// of file its first bytes show (PNG, GIF, WebP, HEIC, AVIF, TIFF, BMP, PDF)
// so that its owner knows what it is: a text of messages.h.
std::string DescribeNotJPEG(std::span<const std::uint8_t> firstBytes);

// Whether the first bytes are an ISO media file's ftyp box naming a HEIF
// brand (HEIC, AVIF and their sequences).
bool HasHEIFBrand(std::span<const std::uint8_t> firstBytes);

}  // namespace vorlanth
