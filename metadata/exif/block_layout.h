#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace vorlanth {

// Where one directory goes in a block being written. Offsets count from the
// TIFF header; all are 64-bit so that nothing wraps before the block's size
// has been checked.
struct TDirectoryLayout {
  std::uint64_t DirOffset = 0;
  // 2 + 12 x tag count + 4; 0 while the directory is not written.
  std::uint64_t DirSize = 0;
  // The values of more than 4 bytes that follow the directory; for IFD1 also
  // the thumbnail's JPEG.
  std::uint64_t ValueSize = 0;

  std::uint64_t End() const { return DirOffset + DirSize + ValueSize; }
};

// One record per directory kind, IFD0 first.
using TBlockLayout = std::array<TDirectoryLayout, 5>;

// Bytes of a range that no directory may overlap: a MakerNote kept where it
// stood.
struct TFixedRegion {
  std::uint64_t Offset = 0;
  std::uint64_t Size = 0;
};

// Where the first directory goes: right behind the TIFF header.
inline constexpr std::uint64_t FirstDirectoryOffset = 8;

// The DirSize of a directory of tagCount tags; EExifBlockTooLarge beyond the
// 65535 tags its count field can name.
std::uint64_t DirectorySize(std::int64_t tagCount);

// Gives every written directory its offset, in kind order: right behind the
// one before (IFD0 behind the header), or right behind the fixed region when
// it would overlap it. The result is the size of the TIFF data: the end of
// the last directory's values or of the fixed region, whichever is later.
// EExifBlockTooLarge when that lies beyond the reach of 32-bit offsets.
std::uint64_t LayOutDirectories(TBlockLayout& layout, std::optional<TFixedRegion> fixed);

}  // namespace vorlanth
