/*
 * Serializes data's EXIF sections into one block: the EXIF header, the TIFF header, then each
 * written directory followed by its out-of-line values, plus the thumbnail JPEG and a MakerNote
 * that may stay at its old offset. SaveToStream first prepares the sections, children before
 * parents, so each parent knows whether to keep a pointer tag and what size it has. It then lays
 * out all directories and stores their offsets into the pointer tags before anything is written,
 * because entries carry those offsets. FLayout and FPointerTags are filled by the preparation
 * steps and read by the writing steps. The block is built in memory and copied to stream at the
 * end.
 */
#include "metadata/exif/exif_block_writer.h"

#include <cstring>

#include "metadata/core/stream_helper.h"
#include "metadata/exif/block_thumbnail.h"
#include "metadata/exif/tag_ids.h"
#include "metadata/exif/tiff_writer.h"
#include "metadata/jpeg/segment_kind.h"
#include "platform/memory_stream.h"

namespace vorlanth {

namespace {

using enum TExifIfdKind;

constexpr std::uint16_t kJPEGCompression = 6;
// TIFF offsets count from the byte after ExifHeader, so every absolute position in the block adds
// this.
constexpr std::uint64_t kTiffStart = ExifHeader.size();
constexpr std::uint16_t kLittleEndianMark = 0x4949;  // "II"
constexpr std::uint16_t kBigEndianMark = 0x4D4D;     // "MM"

std::uint16_t PointerID(TExifIfdKind kind) {
  switch (kind) {
    case ikExif:
      return tagids::ExifPointer;
    case ikInterop:
      return tagids::InteropPointer;
    case ikGps:
      return tagids::GPSPointer;
    default:
      // The thumbnail's pointer is the thumbnail-offset tag, which points at the JPEG rather than
      // at a directory.
      return tagids::ThumbnailOffset;
  }
}

// A block read may hold a pointer tag twice. One copy at most is written:
// only it can tell where the directory now stands, and a stale copy would
// lead readers to bytes that are no directory. Leaving the copies in the
// section also made every save of one container differ from the last, as
// each save removed one more of them.
void RemoveLaterCopies(TExifSection& section, std::uint16_t id) {
  const auto first = section.FindIndex(id);
  if (!first) return;
  // Walking from the end keeps the indices still to visit valid after each Delete.
  for (int i = section.Count() - 1; i > *first; --i) {
    if (section.Tags(i).ID() == id) section.Delete(i);
  }
}

void StoreLongWord(TExifTag& tag, std::uint64_t value) {
  // LayOutDirectories has already refused any end beyond 32 bits, so the narrowing keeps the
  // offset. The bytes go in host order, like every tag's data.
  const auto number = static_cast<std::uint32_t>(value);
  std::memcpy(tag.EditData().data(), &number, sizeof number);
}

}  // namespace

void TExifBlockWriter::SaveToStream(TStream& stream) {
  if (FData.RemovePaddingTagsOnSave()) FData.RemovePaddingTags();
  // Interop and GPS are sized first because Exif and IFD0 decide from their DirSize whether to
  // keep pointer tags to them.
  PrepareSection(ikInterop, {});
  PrepareSection(ikGps, {});
  FMakerNote.emplace(Section(ikExif), FData.MakerNotePosition());
  PrepareSection(ikExif, {ikInterop});
  // A MakerNote kept in place lies in the fixed region rather than behind the Exif directory, so
  // its bytes are taken out of Exif's value size.
  if (FMakerNote->Fixed()) Layout(ikExif).ValueSize -= FMakerNote->MakerNote()->DataSize();
  PrepareThumbnail();
  PrepareSection(ikPrimary, {ikExif, ikGps});
  // Every pointer tag already exists with its final size, so the layout stays valid when
  // StorePointers fills the tags in.
  const std::uint64_t tiffSize = LayOutDirectories(FLayout, FMakerNote->Region());
  StorePointers();

  const TTiffByteOrder byteOrder = FData.ByteOrder();
  TMemoryStream block;
  // Sizing the block up front lets each part be written at its own offset through SetPosition.
  block.SetSize(static_cast<std::int64_t>(kTiffStart + tiffSize));
  block.WriteBuffer(ExifHeader.data(), ExifHeader.size());
  WriteWord(block, byteOrder == TTiffByteOrder::boBigEndian ? kBigEndianMark : kLittleEndianMark, byteOrder);
  WriteWord(block, TiffMagic, byteOrder);
  WriteLongWord(block, static_cast<std::uint32_t>(Layout(ikPrimary).DirOffset), byteOrder);
  for (TExifIfdKind kind : {ikPrimary, ikExif, ikInterop, ikGps, ikThumbnail}) WriteDirectory(block, kind);
  if (FThumbnail) {
    // The JPEG occupies the last bytes of IFD1's value area, the offset StorePointers recorded.
    block.SetPosition(static_cast<std::int64_t>(kTiffStart + Layout(ikThumbnail).End() - FThumbnail->size()));
    block.WriteBuffer(*FThumbnail);
  }
  if (const auto region = FMakerNote->Region()) {
    block.SetPosition(static_cast<std::int64_t>(kTiffStart + region->Offset));
    // The fixed MakerNote's bytes go at its kept offset; WriteDirectory leaves them out.
    WriteEntryData(block, *FMakerNote->MakerNote(), byteOrder);
  }
  stream.WriteBuffer(block.Bytes());
}

void TExifBlockWriter::PrepareSection(TExifIfdKind kind, std::initializer_list<TExifIfdKind> children) {
  TExifSection& section = Section(kind);
  for (TExifIfdKind child : children) {
    // The slot for a child kind is the kind's number minus one.
    TExifTag*& pointer = FPointerTags[static_cast<std::size_t>(child) - 1];
    RemoveLaterCopies(section, PointerID(child));
    // A child directory that will be written gets a one-element LONG pointer. The thumbnail passes
    // itself as its own child, so IFD1 always gets its offset tag.
    if (Layout(child).DirSize != 0 || child == kind) {
      pointer = &section.AddOrUpdate(PointerID(child), TExifDataType::dtLong, 1);
    } else {
      section.Remove(PointerID(child));
      pointer = nullptr;
    }
  }
  // Returning before DirSize is set keeps an empty section other than IFD0 unwritten; IFD0 is
  // sized even when it has no tags.
  if (kind != ikPrimary && section.Count() == 0) return;
  TDirectoryLayout& layout = Layout(kind);
  layout.ValueSize = 0;
  for (const TExifTag* tag : section) {
    // Values of up to TiffInlineValueSize bytes sit inside the entry itself and take no space
    // behind the directory.
    if (tag->DataSize() > TiffInlineValueSize) layout.ValueSize += tag->DataSize();
  }
  layout.DirSize = DirectorySize(section.Count());
}

void TExifBlockWriter::PrepareThumbnail() {
  FThumbnail = EncodeBlockThumbnail(FData);
  if (!FThumbnail) return;
  TExifSection& section = Section(ikThumbnail);
  section.SetWordValue(tagids::Compression, 0, kJPEGCompression);
  section.SetLongWordValue(tagids::ThumbnailLength, 0, static_cast<std::uint32_t>(FThumbnail->size()));
  PrepareSection(ikThumbnail, {ikThumbnail});
  // Adding the JPEG after the tag values places it at the very end of IFD1's value area.
  Layout(ikThumbnail).ValueSize += FThumbnail->size();
}

void TExifBlockWriter::StorePointers() {
  for (TExifIfdKind kind : {ikExif, ikInterop, ikGps}) {
    // A null slot means the pointer tag was removed because its directory is not written.
    if (TExifTag* pointer = FPointerTags[static_cast<std::size_t>(kind) - 1]) {
      StoreLongWord(*pointer, Layout(kind).DirOffset);
    }
  }
  if (TExifTag* pointer = FPointerTags[static_cast<std::size_t>(ikThumbnail) - 1]) {
    // The JPEG is the last thing of IFD1's values.
    StoreLongWord(*pointer, Layout(ikThumbnail).End() - FThumbnail->size());
  }
}

void TExifBlockWriter::WriteDirectory(TStream& block, TExifIfdKind kind) {
  const TDirectoryLayout& layout = Layout(kind);
  if (layout.DirSize == 0) return;
  const TTiffByteOrder byteOrder = FData.ByteOrder();
  const TExifSection& section = Section(kind);
  const auto region = FMakerNote->Region();
  const auto isFixed = [&](const TExifTag* tag) { return region && tag == FMakerNote->MakerNote(); };

  block.SetPosition(static_cast<std::int64_t>(kTiffStart + layout.DirOffset));
  // DirectorySize has limited the count to 65535, so the cast keeps it.
  WriteWord(block, static_cast<std::uint16_t>(section.Count()), byteOrder);
  // Out-of-line values are packed right behind the directory in tag order, the same order the last
  // loop writes them in.
  std::uint64_t valueOffset = layout.DirOffset + layout.DirSize;
  for (const TExifTag* tag : section) {
    if (isFixed(tag)) {
      // A fixed MakerNote's entry points at its kept offset, and its bytes take no space here.
      WriteEntry(block, *tag, byteOrder, static_cast<std::uint32_t>(region->Offset));
      continue;
    }
    // Moving the MakerNote updates the offset tag, whose entry comes later.
    if (tag == FMakerNote->MakerNote()) FMakerNote->WrittenAt(static_cast<std::uint32_t>(valueOffset));
    WriteEntry(block, *tag, byteOrder, static_cast<std::uint32_t>(valueOffset));
    if (tag->DataSize() > TiffInlineValueSize) valueOffset += tag->DataSize();
  }
  const TDirectoryLayout& thumbnail = Layout(ikThumbnail);
  const bool linksToThumbnail = kind == ikPrimary && thumbnail.DirSize != 0;
  // Only IFD0 links on, to IFD1; every other directory ends its chain with 0.
  WriteLongWord(block, linksToThumbnail ? static_cast<std::uint32_t>(thumbnail.DirOffset) : 0, byteOrder);
  for (const TExifTag* tag : section) {
    // This loop must visit tags in the same order as the entry loop, so each value lands at the
    // offset its entry names.
    if (!isFixed(tag)) WriteEntryData(block, *tag, byteOrder);
  }
}

}  // namespace vorlanth
