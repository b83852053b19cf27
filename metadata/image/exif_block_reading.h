#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vorlanth {

// What reading one Exif segment's block told the cleaning.
struct TExifBlockReading {
  // What is damaged, in plain words; empty when the block read cleanly.
  std::string Damage;
  // Whether it holds a tag or a thumbnail (told only when it read cleanly).
  bool HoldsMetadata = false;
};

// Reads the data of an Exif APP1 segment ("Exif" 00 00, then TIFF data) as
// the container does. A first directory that the reader passes over as
// absent (its offset outside the block, or 0) counts as damage here: such a
// block is no empty one, and a file is copied unchanged only for an empty one.
TExifBlockReading ReadExifBlock(std::span<const std::uint8_t> data);

}  // namespace vorlanth
