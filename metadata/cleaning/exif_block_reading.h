#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "metadata/exif/properties/property_enums.h"
#include "metadata/jpeg/jpeg_head.h"

namespace vorlanth {

// What reading one Exif segment's block told the cleaning.
struct TExifBlockReading {
  // Why the block goes although it could not be read, in plain words ("Exif
  // block empty; removed"); empty when it read cleanly.
  std::string Note;
  // What is damaged, in plain words ("its TIFF header is cut short"), for
  // a listing that tells it without the cleaning's verdict; empty when the
  // block read cleanly.
  std::string Damage;
  // Whether it holds a tag or a thumbnail (told only when it read cleanly).
  bool HoldsMetadata = false;
};

// Reads an Exif segment of the head (its signature, then TIFF data) as the
// container does. A block without TIFF data, or cut inside its TIFF header,
// and a first directory that the reader passes over as absent (its offset
// outside the block, or 0) count as damage here: a file is copied unchanged
// only when each of its blocks reads cleanly and holds no tag and no
// thumbnail, as readers show such a block: without a tag.
TExifBlockReading ReadExifBlock(const TJPEGHead& head, const TJPEGHeadSegment& segment);
// The same for an Exif segment's data (after its length field) wherever it
// stands, whose signature takes signatureSize bytes.
TExifBlockReading ReadExifBlock(std::span<const std::uint8_t> data, std::size_t signatureSize);

// What IFD0 of one Exif segment's block says of the picture's orientation.
struct TOrientationReading {
  // False when the block has no first directory that reads.
  bool DirectoryRead = false;
  // Whether IFD0 has an Orientation tag.
  bool TagPresent = false;
  // As the container reads it: toUndefined without the tag, or when the tag
  // holds no orientation (1 to 8).
  TTiffOrientation Orientation = TTiffOrientation::toUndefined;
};

// Reads IFD0's Orientation tag apart from the rest of the block, so that
// damage elsewhere in it (a thumbnail outside, a sub-directory that does not
// read) does not cost the picture its turn.
TOrientationReading ReadExifOrientation(const TJPEGHead& head, const TJPEGHeadSegment& segment);
// The same from TIFF data alone, as PNG's and WebP's Exif chunks hold it.
TOrientationReading ReadTiffOrientation(std::span<const std::uint8_t> tiff);

}  // namespace vorlanth
