#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metadata/exif/properties/property_enums.h"
#include "metadata/jpeg/jpeg_head.h"

namespace vorlanth {

// The orientation of a head's picture that a cleaning asked to keep it takes
// over: IFD0's, in the first Exif block whose IFD0 reads, as viewers take it.
struct TKeptOrientation {
  // toUndefined when there is none to keep.
  TTiffOrientation Orientation = TTiffOrientation::toUndefined;
  // The head has Exif, but no orientation could be read from it: the first
  // directory of every block is damaged, or the tag holds no orientation.
  bool Unreadable = false;

  // Whether a block is written: the picture is turned (not 1, not absent).
  bool Kept() const {
    return Orientation != TTiffOrientation::toUndefined && Orientation != TTiffOrientation::toTopLeft;
  }
};

TKeptOrientation FindKeptOrientation(const TJPEGHead& head);
// The same for one block of TIFF data alone (PNG's eXIf, WebP's EXIF).
TKeptOrientation FindKeptOrientation(std::span<const std::uint8_t> tiff);

// The data of the APP1 segment that keeps the orientation alone: the block
// the container writes when IFD0 holds nothing but it.
std::vector<std::uint8_t> OrientationBlock(TTiffOrientation orientation);

// Whether an Exif segment's data is such a block for this orientation: read
// back, IFD0 holds the one tag and no other directory or thumbnail is there,
// and it takes no more bytes than the container's own, so nothing hides in
// bytes that no directory covers.
bool HoldsOnlyOrientation(std::span<const std::uint8_t> data, TTiffOrientation orientation);

// Both for TIFF data alone, without the APP1 segment's "Exif" signature.
std::vector<std::uint8_t> OrientationTiffBlock(TTiffOrientation orientation);
bool TiffHoldsOnlyOrientation(std::span<const std::uint8_t> tiff, TTiffOrientation orientation);

}  // namespace vorlanth
