#pragma once

#include <cstddef>
#include <cstdint>

#include "metadata/core/stream_helper.h"
#include "platform/stream.h"

namespace vorlanth {

class TExifTag;

// Bytes of a directory entry.
inline constexpr std::uint32_t TiffEntrySize = 12;
// Bytes a value may take inside its entry; a larger one stands elsewhere.
inline constexpr std::size_t TiffInlineValueSize = 4;

// Writes the 12-byte entry of tag: ID, data type, element count, then either
// valueOffset (for a value of more than 4 bytes) or the value itself,
// left-aligned and filled up to 4 bytes with zeros. The count written is the
// one the tag holds, so it always agrees with the bytes of its value.
void WriteEntry(TStream& stream, const TExifTag& tag, TTiffByteOrder byteOrder, std::uint32_t valueOffset);

// Writes the value of a tag whose value does not fit its entry, element by
// element in byteOrder; nothing for a value of 4 bytes or less.
void WriteEntryData(TStream& stream, const TExifTag& tag, TTiffByteOrder byteOrder);

}  // namespace vorlanth
