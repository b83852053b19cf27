#pragma once

#include <cstdint>
#include <optional>

#include "metadata/exif/block_layout.h"
#include "metadata/exif/exif_data.h"

namespace vorlanth {

// Where a block being written puts the MakerNote of the Exif directory. Many
// MakerNotes hold offsets that are only true at the place they were read
// from, so a MakerNote read from a block (SourceDataOffset not 0) with a
// value of more than 4 bytes is placed specially; any other one is an
// ordinary value.
class TMakerNotePlacement {
 public:
  // Decides by positioning, with the container edits that go with it:
  // mpNeverMove keeps the MakerNote where it was read; mpAuto too, or, when
  // the offset tag 0xEA1D (SLONG x 1) tells that an earlier write moved it,
  // where it stood before (the tag then becomes 0); mpCanMove lets it move
  // with the other values and adds the offset tag when missing.
  TMakerNotePlacement(TExifSection& exif, TExifData::TMakerNotePositioning positioning);

  // The MakerNote placed specially; null when there is none.
  TExifTag* MakerNote() const { return FMakerNote; }
  // Whether it keeps its own place instead of following the other values.
  bool Fixed() const { return FFixed; }
  // Where it is kept: its place, and room for the larger of its size when
  // read and its present size, so a MakerNote that has grown stays at its
  // place and pushes the directories behind it instead of overwriting them.
  std::optional<TFixedRegion> Region() const;
  // Notes that the MakerNote, not fixed, was written with the other values
  // at offset. Under mpCanMove the offset tag grows by the distance it moved
  // (without a report), and the MakerNote counts as standing there from now
  // on; one moved because its place was inside the header becomes an
  // ordinary value.
  void WrittenAt(std::uint32_t offset);

 private:
  // The earlier place that an offset tag of mpAuto leads back to, when it is
  // one the block can use; the offset tag is then reset.
  void RestoreEarlierPlace(TExifSection& exif);
  void FixAt(std::int64_t target);

  TExifTag* FMakerNote = nullptr;
  TExifTag* FOffsetTag = nullptr;
  bool FFixed = false;
  std::uint32_t FTarget = 0;
};

}  // namespace vorlanth
