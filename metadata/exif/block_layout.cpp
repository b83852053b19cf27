/*
 * Sizes TIFF directories and places them one after another behind the header. A directory that
 * would overlap a fixed region is pushed to just past that region. Every figure is kept in 64 bits
 * and checked against the 32-bit offset limit only once the end is known.
 */
#include "metadata/exif/block_layout.h"

#include <algorithm>
#include <limits>

#include "metadata/core/exceptions.h"
#include "metadata/exif/tiff_writer.h"

namespace vorlanth {

namespace {

constexpr std::uint64_t kDirectoryFrame = 2 + 4;  // tag count and next-directory link
constexpr std::uint64_t kMaxTiffSize = std::numeric_limits<std::uint32_t>::max();

bool Overlaps(const TDirectoryLayout& directory, const TFixedRegion& region) {
  // Two half-open ranges intersect when each starts before the other ends, so a directory ending
  // exactly at the region's offset does not overlap it.
  return directory.End() > region.Offset && region.Offset + region.Size > directory.DirOffset;
}

}  // namespace

std::uint64_t DirectorySize(std::int64_t tagCount) {
  if (tagCount > std::numeric_limits<std::uint16_t>::max()) {
    throw EExifBlockTooLarge(messages::STooManyTagsInDirectory, tagCount);
  }
  // Three tags need 12 × 3 + 6 = 42 bytes.
  return TiffEntrySize * static_cast<std::uint64_t>(tagCount) + kDirectoryFrame;
}

std::uint64_t LayOutDirectories(TBlockLayout& layout, std::optional<TFixedRegion> fixed) {
  std::uint64_t end = FirstDirectoryOffset;
  for (TDirectoryLayout& directory : layout) {
    // Unwritten directories take no space and do not move end.
    if (directory.DirSize == 0) continue;
    directory.DirOffset = end;
    if (fixed && Overlaps(directory, *fixed)) directory.DirOffset = fixed->Offset + fixed->Size;
    end = directory.End();
  }
  // A fixed region that lies past the last directory still belongs to the TIFF data, so it can set
  // the size.
  if (fixed) end = std::max(end, fixed->Offset + fixed->Size);
  if (end > kMaxTiffSize) throw EExifBlockTooLarge(messages::SExifBlockTooLarge, static_cast<long long>(end));
  return end;
}

}  // namespace vorlanth
