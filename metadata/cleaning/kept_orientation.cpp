/*
 * Finds the orientation a cleaning keeps, and builds or recognises an Exif block that holds that
 * orientation alone. Blocks are built by saving a TExifData whose only content is the orientation.
 * They are recognised by loading them back and comparing them with such a block.
 */
#include "metadata/cleaning/kept_orientation.h"

#include "metadata/cleaning/exif_block_reading.h"
#include "metadata/exif/exif_data.h"
#include "metadata/jpeg/segment_kind.h"
#include "platform/exceptions.h"
#include "platform/memory_stream.h"

namespace vorlanth {

TKeptOrientation FindKeptOrientation(const TJPEGHead& head) {
  bool exifSeen = false;
  for (const TJPEGHeadSegment& segment : head.Segments) {
    if (segment.Identity.Kind != TSegmentKind::skExif) continue;
    exifSeen = true;
    const TOrientationReading reading = ReadExifOrientation(head, segment);
    // A block whose IFD0 does not read is skipped, and the next Exif segment is tried.
    if (!reading.DirectoryRead) continue;
    // The tag is there but holds no orientation, which counts as unreadable.
    const bool unreadable = reading.TagPresent && reading.Orientation == TTiffOrientation::toUndefined;
    return {reading.Orientation, unreadable};
  }
  // No block read, so Unreadable is true only when some Exif segment was seen; a head without Exif
  // gives toUndefined and false.
  return {TTiffOrientation::toUndefined, exifSeen};
}

TKeptOrientation FindKeptOrientation(std::span<const std::uint8_t> tiff) {
  const TOrientationReading reading = ReadTiffOrientation(tiff);
  // Lone TIFF data has no other block to try, so a failed directory is always unreadable.
  if (!reading.DirectoryRead) return {TTiffOrientation::toUndefined, true};
  return {reading.Orientation, reading.TagPresent && reading.Orientation == TTiffOrientation::toUndefined};
}

std::vector<std::uint8_t> OrientationBlock(TTiffOrientation orientation) {
  TExifData exif;
  exif.SetOrientation(orientation);
  TMemoryStream block;
  exif.SaveToStream(block);
  return block.ReleaseBytes();
}

bool HoldsOnlyOrientation(std::span<const std::uint8_t> data, TTiffOrientation orientation) {
  // The size comparison comes first: any byte beyond the container's own block rejects the data
  // before it is parsed.
  if (data.size() != OrientationBlock(orientation).size()) return false;
  TExifData exif;
  TReadOnlyMemoryStream stream(data);
  try {
    exif.LoadFromStream(stream);
  } catch (const Exception&) {
    return false;
  }
  // Any section other than the primary one that the loaded data holds rejects it.
  for (TExifSection* section : exif) {
    if (section != &exif.Sections(TExifIfdKind::ikPrimary)) return false;
  }
  return exif.Sections(TExifIfdKind::ikPrimary).Count() == 1 && exif.Orientation() == orientation &&
         !exif.ExistingThumbnail();
}

std::vector<std::uint8_t> OrientationTiffBlock(TTiffOrientation orientation) {
  std::vector<std::uint8_t> block = OrientationBlock(orientation);
  // Strips the "Exif" signature, leaving the TIFF data alone.
  block.erase(block.begin(), block.begin() + ExifHeader.size());
  return block;
}

bool TiffHoldsOnlyOrientation(std::span<const std::uint8_t> tiff, TTiffOrientation orientation) {
  // Puts the signature back in front so the size comparison against OrientationBlock holds.
  std::vector<std::uint8_t> data(ExifHeader.begin(), ExifHeader.end());
  data.insert(data.end(), tiff.begin(), tiff.end());
  return HoldsOnlyOrientation(data, orientation);
}

}  // namespace vorlanth
