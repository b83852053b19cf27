/*
 * Parses ISO box headers and the fields inside boxes, always against the end of the enclosing
 * range, and builds boxes for writing. WalkHEIFBoxes reads headers straight from a stream, while
 * ChildBoxes walks a buffer already in memory. Both hand each header to ReadBoxHeader and jump to
 * that box's End, so each box's size drives the walk, and a size too small or too large stops it
 * with EPictureStructureError. THEIFFieldReader keeps a cursor into one box's bytes and fails,
 * naming the box, rather than reading past them.
 */
#include "metadata/heif/heif_boxes.h"

#include <algorithm>
#include <array>

#include "metadata/core/exceptions.h"
#include "metadata/core/file_kind.h"
#include "metadata/core/message_format.h"
#include "metadata/core/messages.h"

namespace vorlanth {

namespace {

// Each box walked is held; a file of tiny boxes stops here.
constexpr std::size_t kMaxBoxes = 1'000'000;

// Folds the bytes most significant first, so {0x00,0x00,0x01,0x10} gives 272. An empty span gives
// 0, which is how Read(0) reads as 0.
std::uint64_t BigEndian(std::span<const std::uint8_t> bytes) {
  std::uint64_t value = 0;
  for (std::uint8_t byte : bytes) value = value << 8 | byte;
  return value;
}

}  // namespace

std::string TypeText(const std::string& type) {
  // Only printable ASCII from space to tilde passes, so a type containing a control byte or a byte
  // above 127 is shown as damaged.
  const bool printable = std::all_of(type.begin(), type.end(), [](char c) { return c >= ' ' && c <= '~'; });
  return printable ? type : std::string("damaged");
}

bool IsHEIFSignature(std::span<const std::uint8_t> firstBytes) { return HasHEIFBrand(firstBytes); }

THEIFBox ReadBoxHeader(std::span<const std::uint8_t> bytes, std::int64_t offset, std::int64_t end) {
  // Also checked against end: a header that straddles the parent's end counts as cut even when the
  // buffer holds 8 bytes.
  if (bytes.size() < 8 || end - offset < 8) throw EPictureStructureError(messages::SChunkHeaderCut);
  THEIFBox box;
  // As the file holds it: a box written anew takes its type from here.
  box.Type.assign(bytes.begin() + 4, bytes.begin() + 8);
  box.Offset = offset;
  const std::uint64_t size = BigEndian(bytes.first(4));
  std::uint64_t whole = size;
  // A size of 1 means a 64-bit size follows the type, which makes the header 16 bytes.
  if (size == 1) {
    if (bytes.size() < 16 || end - offset < 16) throw EPictureStructureError(messages::SChunkHeaderCut);
    box.HeaderSize = 16;
    whole = BigEndian(bytes.subspan(8, 8));
  } else if (size == 0) {
    // A size of 0 takes everything up to end; for example, at offset 100 with end 1000 the box is
    // 900 bytes.
    whole = static_cast<std::uint64_t>(end - offset);
    box.SizeToEnd = true;
  }
  // This rejects sizes 2..7 and any 64-bit size below 16, including a 64-bit 0 that would
  // otherwise leave a walk stuck at the same offset.
  if (whole < static_cast<std::uint64_t>(box.HeaderSize)) {
    throw EPictureStructureError(WithText(messages::SHEIFBoxSizeBroken, TypeText(box.Type)));
  }
  // Comparing against the remaining span, rather than adding whole to offset, keeps the test free
  // of overflow.
  if (whole > static_cast<std::uint64_t>(end - offset)) {
    throw EPictureStructureError(WithText(messages::SHEIFBoxCut, TypeText(box.Type)));
  }
  box.Size = static_cast<std::int64_t>(whole);
  return box;
}

std::vector<THEIFBox> WalkHEIFBoxes(TStream& stream, std::int64_t offset, std::int64_t end) {
  std::vector<THEIFBox> boxes;
  while (offset < end) {
    // The cap is checked before each push, so exactly kMaxBoxes boxes are accepted and the next
    // one fails.
    if (boxes.size() == kMaxBoxes) throw EPictureStructureError(messages::STooManyBoxes);
    std::array<std::uint8_t, 16> header{};
    stream.SetPosition(offset);
    // Never asks for bytes past end, so a header cut off by the parent's end arrives short and
    // ReadBoxHeader reports it.
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::int64_t>(16, end - offset));
    const std::size_t read = stream.Read(header.data(), wanted);
    // read can fall below wanted at the stream's end; passing only what was read lets
    // ReadBoxHeader report a cut header instead of parsing zeros.
    boxes.push_back(ReadBoxHeader(std::span(header).first(read), offset, end));
    // End lies strictly past offset, because whole is at least the header size, so the loop always
    // moves forward.
    offset = boxes.back().End();
  }
  return boxes;
}

std::vector<THEIFBox> ChildBoxes(std::span<const std::uint8_t> bytes, std::int64_t base) {
  std::vector<THEIFBox> boxes;
  const std::int64_t end = base + static_cast<std::int64_t>(bytes.size());
  for (std::int64_t at = base; at < end; at = boxes.back().End()) {
    if (boxes.size() == kMaxBoxes) throw EPictureStructureError(messages::STooManyBoxes);
    const auto from = bytes.subspan(static_cast<std::size_t>(at - base));
    boxes.push_back(ReadBoxHeader(from.first(std::min<std::size_t>(16, from.size())), at, end));
  }
  return boxes;
}

std::vector<std::uint8_t> ReadHEIFBytes(TStream& stream, std::int64_t offset, std::int64_t size, std::int64_t limit,
                                        const std::string& what) {
  // The limit is tested before the bounds, so an oversized request is reported by what it was.
  if (size > limit) throw EPictureStructureError(WithText(messages::SHEIFBoxTooLarge, what));
  // Each comparison avoids computing offset + size, which could overflow for very large values.
  if (offset < 0 || size < 0 || offset > stream.Size() || size > stream.Size() - offset) {
    throw EPictureStructureError(messages::SHEIFItemOutside);
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  stream.SetPosition(offset);
  stream.ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

std::uint64_t THEIFFieldReader::Read(int size) {
  const auto count = static_cast<std::size_t>(size);
  if (count > Left()) Fail();
  const std::uint64_t value = BigEndian(FBytes.subspan(FAt, count));
  FAt += count;
  return value;
}

std::string THEIFFieldReader::ReadFourCC() {
  if (Left() < 4) Fail();
  std::string text(FBytes.begin() + static_cast<std::ptrdiff_t>(FAt),
                   FBytes.begin() + static_cast<std::ptrdiff_t>(FAt + 4));
  FAt += 4;
  return text;
}

std::string THEIFFieldReader::ReadText() {
  const auto from = FBytes.begin() + static_cast<std::ptrdiff_t>(FAt);
  // The search stops at the end of the box's bytes, so a text with no NUL inside the box fails
  // instead of running on.
  const auto nul = std::find(from, FBytes.end(), std::uint8_t{0});
  if (nul == FBytes.end()) Fail();
  std::string text(from, nul);
  // The +1 passes over the NUL; for example, "abc" followed by NUL moves the cursor by 4.
  FAt += text.size() + 1;
  return text;
}

void THEIFFieldReader::Skip(std::size_t count) {
  if (count > Left()) Fail();
  FAt += count;
}

void THEIFFieldReader::Fail() const {
  throw EPictureStructureError(WithText(messages::SHEIFBoxDamaged, TypeText(FBox)));
}

void AppendBigEndian(std::vector<std::uint8_t>& bytes, std::uint64_t value, int size) {
  // Most significant byte first, so size 4 with value 272 appends 00 00 01 10; bits above size
  // bytes are dropped.
  for (int shift = (size - 1) * 8; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

void AppendBox(std::vector<std::uint8_t>& bytes, std::string_view type, std::span<const std::uint8_t> data) {
  // The size counts the 8-byte header, so 12 bytes of data give a size field of 20.
  AppendBigEndian(bytes, 8 + data.size(), 4);
  bytes.insert(bytes.end(), type.begin(), type.end());
  bytes.insert(bytes.end(), data.begin(), data.end());
}

}  // namespace vorlanth
