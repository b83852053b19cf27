#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "metadata/core/stream_helper.h"
#include "platform/stream.h"

namespace vorlanth {

// One entry of an image file directory as it stands in the block.
struct TTiffDirectoryEntry {
  // Offset of the value from the TIFF header; for a value of 4 bytes or less
  // the offset of the entry's own value field.
  std::uint32_t DataOffset = 0;
  std::uint16_t ID = 0;
  std::uint16_t DataType = 0;
  std::int32_t ElementCount = 0;
};

// The entries of one directory in file order.
using TTiffDirectory = std::vector<TTiffDirectoryEntry>;

// What the head of a TIFF block told; it lives for one load.
struct TTiffInfo {
  TStream* Stream = nullptr;
  // Stream position of the TIFF header, from which every offset counts.
  std::int64_t BasePosition = 0;
  TTiffByteOrder ByteOrder = TTiffByteOrder::boLittleEndian;
  // IFD0 and IFD1 when the chain has them. Later directories are walked for
  // their links but not kept: nothing uses them.
  std::vector<TTiffDirectory> Directories;
  // Value bytes the tags of this block may still take (see EntryDataSize).
  std::uint64_t ValueBytesLeft = 0;
};

// Reads the byte-order mark, the 42 and the IFD chain at the stream's
// position. EInvalidTiffData for a bad mark or number. A directory that runs
// past the end of the stream, or one already read, ends the chain; a link
// that cannot be read raises EReadError.
TTiffInfo ParseTiffHeader(TStream& stream);

// The directory at offset from the TIFF header; the stream is left on its
// next-IFD link. EReadError when its entries run past the end of the stream,
// before anything is allocated for them.
TTiffDirectory ReadDirectory(const TTiffInfo& info, std::uint32_t offset);

// The bytes of the entry's value, once they are known to lie within the
// stream and within what the block's tags may take together; the latter is
// then reduced by them. EReadError otherwise, so that a hostile count or
// offset is refused before a buffer is reserved for it. A negative count
// stands for one of 2^31 or more and is refused as well; a type without
// element size has no value bytes whatever its count.
//
// The tags of a block together may take the block's size once per section:
// a directory can be read into several sections, but values that overlap
// beyond that come only from a block made to exhaust memory.
std::size_t EntryDataSize(TTiffInfo& info, const TTiffDirectoryEntry& entry);

// Reads the entry's value into buffer (exactly its bytes), every element
// converted to host order.
void ReadEntryData(const TTiffInfo& info, const TTiffDirectoryEntry& entry, std::span<std::uint8_t> buffer);

}  // namespace vorlanth
