#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/stream.h"

namespace vorlanth {

// An ISO media file whose ftyp box names a HEIF brand (HEIC, AVIF and
// their sequences), told by its first bytes (FileKindSignatureSize of them).
bool IsHEIFSignature(std::span<const std::uint8_t> firstBytes);

// One box: its type, where it starts, its header (8 bytes, 16 with a
// 64-bit size) and its whole size.
struct THEIFBox {
  std::string Type;  // as the file holds it: "ftyp", "meta", "mdat"
  std::int64_t Offset = 0;
  std::int64_t HeaderSize = 8;
  std::int64_t Size = 0;
  // Its size field is 0: it runs to the end of its parent.
  bool SizeToEnd = false;

  std::int64_t DataOffset() const { return Offset + HeaderSize; }
  std::int64_t DataSize() const { return Size - HeaderSize; }
  std::int64_t End() const { return Offset + Size; }
  bool operator==(const THEIFBox&) const = default;
};

// A box's or item's type as messages and listings name it: as it is when
// printable, else "damaged".
std::string TypeText(const std::string& type);

// The header of the box at offset, from the bytes there (at most 16, fewer
// only where end comes first); end is where its parent ends. A size of 0
// runs to end. EPictureStructureError, naming the box, for a header cut short,
// a size smaller than the header or one running past end.
THEIFBox ReadBoxHeader(std::span<const std::uint8_t> bytes, std::int64_t offset, std::int64_t end);

// The boxes of the stream from offset to end, reading only their headers;
// EPictureStructureError as ReadBoxHeader, or for more than a million of them.
std::vector<THEIFBox> WalkHEIFBoxes(TStream& stream, std::int64_t offset, std::int64_t end);

// The boxes inside bytes, which start at the file offset base.
std::vector<THEIFBox> ChildBoxes(std::span<const std::uint8_t> bytes, std::int64_t base);

// Reads the file's bytes from offset to end into memory; EPictureStructureError
// naming what when they are more than limit.
std::vector<std::uint8_t> ReadHEIFBytes(TStream& stream, std::int64_t offset, std::int64_t size, std::int64_t limit,
                                        const std::string& what);

// A reader of big-endian fields inside one box's bytes that never steps
// outside them: EPictureStructureError naming the box when a field does.
class THEIFFieldReader {
 public:
  THEIFFieldReader(std::span<const std::uint8_t> bytes, std::string box) : FBytes(bytes), FBox(std::move(box)) {}

  // An unsigned field of size bytes (0, 1, 2, 4 or 8; 0 reads as 0).
  std::uint64_t Read(int size);
  std::uint8_t Read8() { return static_cast<std::uint8_t>(Read(1)); }
  std::uint16_t Read16() { return static_cast<std::uint16_t>(Read(2)); }
  std::uint32_t Read32() { return static_cast<std::uint32_t>(Read(4)); }
  std::string ReadFourCC();
  // A NUL-terminated text; the NUL is passed over.
  std::string ReadText();
  void Skip(std::size_t count);
  std::size_t Position() const { return FAt; }
  std::size_t Left() const { return FBytes.size() - FAt; }
  [[noreturn]] void Fail() const;

 private:
  std::span<const std::uint8_t> FBytes;
  std::string FBox;
  std::size_t FAt = 0;
};

// Appends value as size big-endian bytes.
void AppendBigEndian(std::vector<std::uint8_t>& bytes, std::uint64_t value, int size);
// Appends a box of type around data (a 32-bit size).
void AppendBox(std::vector<std::uint8_t>& bytes, std::string_view type, std::span<const std::uint8_t> data);

}  // namespace vorlanth
