/*
 * Parses the header of a TIFF block and walks its chain of image file directories, keeping the
 * entries of the first two. The resulting TTiffInfo carries the stream, the base position and the
 * byte order that every later offset and read depends on. EntryDataSize must be called on an entry
 * before a buffer of its size is passed to ReadEntryData, because only EntryDataSize checks the
 * value against the stream and takes it out of the ValueBytesLeft budget. ReadDirectory and
 * ReadEntryData both move the shared stream position.
 */
#include "metadata/exif/tiff_reader.h"

#include <algorithm>
#include <unordered_set>

#include "metadata/core/exceptions.h"
#include "metadata/exif/data_type.h"
#include "metadata/exif/value_byte_order.h"
#include "platform/exceptions.h"

namespace vorlanth {

namespace {

constexpr std::uint16_t kLittleEndianMark = 0x4949;  // "II"
constexpr std::uint16_t kBigEndianMark = 0x4D4D;     // "MM"
constexpr std::int64_t kEntrySize = 12;
constexpr std::uint64_t kSectionCount = 5;
constexpr std::size_t kDirectoriesUsed = 2;  // IFD0 and IFD1

// Seeks to the directory at offset and reads its entry count, making sure
// the entries that follow lie within the stream.
std::uint16_t EnterDirectory(const TTiffInfo& info, std::uint32_t offset) {
  TStream& stream = *info.Stream;
  stream.SetPosition(info.BasePosition + offset);
  const std::uint16_t count = ReadWord(stream, info.ByteOrder);
  // Compared in 64 bits, so a count of 65535 needs 786420 bytes left and cannot wrap; the check
  // runs before any entry is read or stored.
  if (stream.Remaining() < count * kEntrySize) throw EReadError();
  return count;
}

}  // namespace

TTiffInfo ParseTiffHeader(TStream& stream) {
  TTiffInfo info;
  info.Stream = &stream;
  info.BasePosition = stream.Position();
  // Both bytes of each mark are equal, so reading it as little endian before the order is known
  // gives the same word either way.
  switch (ReadWord(stream, TTiffByteOrder::boLittleEndian)) {
    case kLittleEndianMark:
      info.ByteOrder = TTiffByteOrder::boLittleEndian;
      break;
    case kBigEndianMark:
      info.ByteOrder = TTiffByteOrder::boBigEndian;
      break;
    default:
      throw EInvalidTiffData();
  }
  if (ReadWord(stream, info.ByteOrder) != TiffMagic) throw EInvalidTiffData();
  // Example: a block of 1000 bytes from the header to the stream's end lets its tags take 5000
  // value bytes in all.
  info.ValueBytesLeft = static_cast<std::uint64_t>(stream.Size() - info.BasePosition) * kSectionCount;

  std::unordered_set<std::uint32_t> visited;
  std::uint32_t offset = ReadLongWord(stream, info.ByteOrder);
  // The set stops a chain whose link points back to a directory already read; a zero link ends the
  // chain normally.
  while (offset != 0 && visited.insert(offset).second) {
    try {
      if (info.Directories.size() < kDirectoriesUsed) {
        info.Directories.push_back(ReadDirectory(info, offset));
      } else {
        // Directories past the second are only skipped over, to reach their next-IFD link.
        stream.Seek(EnterDirectory(info, offset) * kEntrySize, TSeekOrigin::soCurrent);
      }
    } catch (const EReadError&) {
      // A directory that does not fit ends the chain; the directories read before it are kept.
      break;
    }
    offset = ReadLongWord(stream, info.ByteOrder);
  }
  return info;
}

TTiffDirectory ReadDirectory(const TTiffInfo& info, std::uint32_t offset) {
  TStream& stream = *info.Stream;
  TTiffDirectory directory(EnterDirectory(info, offset));
  for (TTiffDirectoryEntry& entry : directory) {
    entry.ID = ReadWord(stream, info.ByteOrder);
    entry.DataType = ReadWord(stream, info.ByteOrder);
    entry.ElementCount = ReadLongInt(stream, info.ByteOrder);
    const auto size =
        static_cast<std::int64_t>(ElementSize(static_cast<TExifDataType>(entry.DataType))) * entry.ElementCount;
    // Example: a SHORT of two elements is 4 bytes and stays inline, so its offset is that of the
    // entry's own value field.
    if (size <= 4) {
      entry.DataOffset = static_cast<std::uint32_t>(stream.Position() - info.BasePosition);
      stream.Seek(4, TSeekOrigin::soCurrent);
    } else {
      entry.DataOffset = ReadLongWord(stream, info.ByteOrder);
    }
  }
  return directory;
}

std::size_t EntryDataSize(TTiffInfo& info, const TTiffDirectoryEntry& entry) {
  const std::size_t elementSize = ElementSize(static_cast<TExifDataType>(entry.DataType));
  // A type with no element size has no value bytes, whatever its count.
  if (elementSize == 0) return 0;
  if (entry.ElementCount < 0) throw EReadError();
  const std::uint64_t size = elementSize * static_cast<std::uint64_t>(entry.ElementCount);
  const std::uint64_t available =
      static_cast<std::uint64_t>(std::max<std::int64_t>(info.Stream->Size() - info.BasePosition - entry.DataOffset, 0));
  // Example: with 100 bytes after the value's offset, 30 elements of 8 bytes (240 bytes) are
  // refused before anything is reserved.
  if (size > available || size > info.ValueBytesLeft) throw EReadError();
  info.ValueBytesLeft -= size;
  return static_cast<std::size_t>(size);
}

void ReadEntryData(const TTiffInfo& info, const TTiffDirectoryEntry& entry, std::span<std::uint8_t> buffer) {
  // An empty value neither seeks nor reads.
  if (buffer.empty()) return;
  info.Stream->SetPosition(info.BasePosition + entry.DataOffset);
  info.Stream->ReadBuffer(buffer.data(), buffer.size());
  SwapValueBytes(buffer, static_cast<TExifDataType>(entry.DataType), info.ByteOrder);
}

}  // namespace vorlanth
