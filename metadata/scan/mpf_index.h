#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vorlanth {

// One entry of a multi-picture index: an image stored in the same file.
struct TMPFEntry {
  std::uint32_t Attribute = 0;  // flags and the image's type
  std::uint32_t Size = 0;
  // From the index's TIFF header; 0 for the first image, the file's own.
  std::uint32_t Offset = 0;
};

// Bytes before the index's TIFF header in the segment: "MPF\0".
inline constexpr std::size_t MPFHeaderSize = 4;

// The entries of an APP2 "MPF" segment's data, in index order. EReadError or
// EInvalidTiffData when the index cannot be read.
std::vector<TMPFEntry> ReadMPFEntries(std::span<const std::uint8_t> data);

// "large thumbnail", "panorama frame"..., from the entry's attribute.
std::string MPFImageType(std::uint32_t attribute);

}  // namespace vorlanth
