#pragma once

#include <cstdint>

// Numbers of the tags that the library itself gives a meaning.
namespace vorlanth::tagids {

// Filler that some writers reserve for later edits; its value starts 1C EA.
inline constexpr std::uint16_t Padding = 0xEA1C;

// The Windows XP texts of the primary directory, held as UTF-16LE in BYTE tags.
inline constexpr std::uint16_t XPTitle = 0x9C9B;
inline constexpr std::uint16_t XPSubject = 0x9C9F;

}  // namespace vorlanth::tagids
