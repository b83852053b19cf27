#include "metadata/exif/maker_note_placement.h"

#include <algorithm>
#include <cstring>

#include "metadata/exif/properties/named_tag_ids.h"
#include "metadata/exif/tag_bytes.h"
#include "metadata/exif/tag_ids.h"
#include "metadata/exif/tiff_writer.h"
#include "metadata/jpeg/segment_kind.h"
#include "metadata/jpeg/segment_writer.h"

namespace vorlanth {

namespace {

using enum TExifData::TMakerNotePositioning;

// A MakerNote kept below the first directory's place would overlap the TIFF
// header; it is written with the other values instead.
constexpr std::int64_t kLowestTarget = FirstDirectoryOffset;
// The offset tag comes from the file. The earlier place it leads back to is
// trusted only within the reach of an Exif block in a JPEG segment, so a
// forged value cannot make a block of gigabytes.
constexpr std::int64_t kHighestRestoredEnd = MaxJPEGSegmentDataSize - static_cast<std::int64_t>(ExifHeader.size());

std::int32_t LongIntOf(const TExifTag& tag) {
  std::int32_t value = 0;
  std::memcpy(&value, tag.Data().data(), sizeof value);
  return value;
}

}  // namespace

TMakerNotePlacement::TMakerNotePlacement(TExifSection& exif, TExifData::TMakerNotePositioning positioning) {
  TExifTag* makerNote = exif.Find(tagids::MakerNote);
  if (makerNote == nullptr || makerNote->SourceDataOffset() == 0 || makerNote->DataSize() <= TiffInlineValueSize) {
    return;
  }
  FMakerNote = makerNote;
  switch (positioning) {
    case mpAuto:
      RestoreEarlierPlace(exif);
      FixAt(FMakerNote->SourceDataOffset());
      break;
    case mpNeverMove:
      FixAt(FMakerNote->SourceDataOffset());
      break;
    case mpCanMove:
      FOffsetTag = &exif.AddOrUpdate(tagids::MakerNoteDataOffset, TExifDataType::dtSLong, 1);
      break;
  }
}

void TMakerNotePlacement::RestoreEarlierPlace(TExifSection& exif) {
  TExifTag* offsetTag = exif.Find(tagids::MakerNoteDataOffset);
  if (offsetTag == nullptr || offsetTag->DataType() != TExifDataType::dtSLong || offsetTag->ElementCount() != 1) return;
  const std::int32_t moved = LongIntOf(*offsetTag);
  const std::int64_t earlier = std::int64_t{FMakerNote->SourceDataOffset()} - moved;
  const auto room = static_cast<std::int64_t>(std::max(FMakerNote->InitialDataSize(), FMakerNote->DataSize()));
  if (moved == 0 || earlier < kLowestTarget || earlier + room > kHighestRestoredEnd) return;
  // Both at once, so that a write failing later leaves the container
  // telling the same place as before.
  FMakerNote->SetSourceDataOffset(static_cast<std::uint32_t>(earlier));
  offsetTag->ReplaceData(HostOrderBytes(std::int32_t{0}));
}

void TMakerNotePlacement::FixAt(std::int64_t target) {
  if (target < kLowestTarget) return;
  FFixed = true;
  FTarget = static_cast<std::uint32_t>(target);
}

std::optional<TFixedRegion> TMakerNotePlacement::Region() const {
  if (!FFixed) return std::nullopt;
  return TFixedRegion{FTarget, std::max(FMakerNote->InitialDataSize(), FMakerNote->DataSize())};
}

void TMakerNotePlacement::WrittenAt(std::uint32_t offset) {
  if (FOffsetTag == nullptr) {
    // Moved only because its place was none (inside the header): its own
    // offsets were never true, so it is an ordinary value from now on, laid
    // out by the next write as by this one. Kept at its new place instead,
    // it would push the values written around it behind it.
    FMakerNote->SetSourceDataOffset(0);
    return;
  }
  // Modulo 2^32 like the 32-bit number it is: a forged start value must not
  // make the sum overflow.
  const std::uint32_t grown =
      static_cast<std::uint32_t>(LongIntOf(*FOffsetTag)) + offset - FMakerNote->SourceDataOffset();
  std::memcpy(FOffsetTag->EditData().data(), &grown, sizeof grown);
  FMakerNote->SetSourceDataOffset(offset);
}

}  // namespace vorlanth
