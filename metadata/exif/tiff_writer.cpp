/*
 * Writes a tag as a 12-byte directory entry and, separately, its out-of-line value bytes, turning
 * the host-order tag data into the block's byte order; the caller passes the offset where the
 * bytes from WriteEntryData will land.
 */
#include "metadata/exif/tiff_writer.h"

#include <array>
#include <vector>

#include "metadata/exif/tag.h"
#include "metadata/exif/value_byte_order.h"

namespace vorlanth {

void WriteEntry(TStream& stream, const TExifTag& tag, TTiffByteOrder byteOrder, std::uint32_t valueOffset) {
  WriteWord(stream, tag.ID(), byteOrder);
  WriteWord(stream, static_cast<std::uint16_t>(tag.DataType()), byteOrder);
  WriteLongInt(stream, tag.ElementCount(), byteOrder);
  if (tag.DataSize() > TiffInlineValueSize) {
    WriteLongWord(stream, valueOffset, byteOrder);
    return;
  }
  // Zeroed, so a 2-byte SHORT fills the first two bytes and the last two stay 0.
  std::array<std::uint8_t, TiffInlineValueSize> field{};
  const auto value = std::span(field).first(tag.DataSize());
  std::copy(tag.Data().begin(), tag.Data().end(), value.begin());
  SwapValueBytes(value, tag.DataType(), byteOrder);
  stream.WriteBuffer(field.data(), field.size());
}

void WriteEntryData(TStream& stream, const TExifTag& tag, TTiffByteOrder byteOrder) {
  if (tag.DataSize() <= TiffInlineValueSize) return;
  // SwapValueBytes changes nothing for little endian, so the tag's bytes are written without a
  // copy.
  if (byteOrder == TTiffByteOrder::boLittleEndian) {
    stream.WriteBuffer(tag.Data());
    return;
  }
  std::vector<std::uint8_t> bytes(tag.Data().begin(), tag.Data().end());
  SwapValueBytes(bytes, tag.DataType(), byteOrder);
  stream.WriteBuffer(bytes);
}

}  // namespace vorlanth
