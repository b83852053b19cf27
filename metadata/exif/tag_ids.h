#pragma once

#include <cstdint>

// Numbers of the tags that the library itself gives a meaning.
namespace vorlanth::tagids {

// Filler that some writers reserve for later edits; its value starts 1C EA.
inline constexpr std::uint16_t Padding = 0xEA1C;

// The Windows XP texts of the primary directory, held as UTF-16LE in BYTE tags.
inline constexpr std::uint16_t XPTitle = 0x9C9B;
inline constexpr std::uint16_t XPSubject = 0x9C9F;

// The structure of an Exif block: where the sub-directories and the
// thumbnail stand, and the thumbnail's size that the container keeps in step
// with its image.
inline constexpr std::uint16_t ExifPointer = 0x8769;     // in the primary directory
inline constexpr std::uint16_t GPSPointer = 0x8825;      // in the primary directory
inline constexpr std::uint16_t InteropPointer = 0xA005;  // in the Exif directory
inline constexpr std::uint16_t ThumbnailOffset = 0x0201;
inline constexpr std::uint16_t ThumbnailLength = 0x0202;
inline constexpr std::uint16_t Compression = 0x0103;  // of the thumbnail: 6 for JPEG
inline constexpr std::uint16_t ImageWidth = 0x0100;
inline constexpr std::uint16_t ImageHeight = 0x0101;

// The camera maker's own data in the Exif directory, often holding offsets
// that only stay true while it keeps its place in the block.
inline constexpr std::uint16_t MakerNote = 0x927C;

}  // namespace vorlanth::tagids
