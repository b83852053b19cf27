#pragma once

#include <cstdint>
#include <vector>

#include "metadata/cleaning/picture_layout.h"
#include "metadata/heif/heif_boxes.h"
#include "metadata/heif/heif_meta.h"

namespace vorlanth {

// What an item is to the cleaning; the one place where that is decided.
enum class THEIFItemRole {
  // What shows the picture: coded images, their tiles and the items derived
  // from them (grid, iovl, iden), alpha and depth planes, types not known.
  hrPicture,
  // The Exif block. Always removed.
  hrExif,
  // XMP and the other mime and uri items. Kept by default; RemoveEverything
  // removes them.
  hrMetadata,
  // A smaller copy of the picture (a thmb reference). Kept by default;
  // RemoveEverything removes it.
  hrThumbnail,
};

THEIFItemRole HEIFItemRole(const THEIFMeta& meta, const THEIFItem& item);
// Whether the rules remove the item; the primary picture never goes.
bool HEIFItemRemoved(const THEIFMeta& meta, const THEIFItem& item, const TCleaningRules& rules);

// Whether the rules remove an item property of ipco: RemoveEverything
// removes the user description (udes: a name, a description, tags), which
// the picture does not need to look the same; every other property stays.
bool HEIFPropertyRemoved(const THEIFBox& property, const TCleaningRules& rules);

// A HEIF file (HEIC, AVIF) as the cleaning sees it: its top-level boxes and
// its meta box.
struct THEIFSource {
  std::vector<THEIFBox> Boxes;
  THEIFMeta Meta;
  std::int64_t FileSize = 0;
};

// Where an item's data starts in the file and how many bytes it takes; an
// item without a place of its own in the file lies in the meta box, at its
// infe box.
THEIFRange HEIFItemPlace(const THEIFSource& source, const THEIFItem& item);

// Walks a HEIF file and refuses, with EPictureStructureError in plain words,
// one that cannot be cleaned: not of a HEIF brand, a box cut short or of a
// broken size, a damaged or missing item list, an item whose data lies
// outside the file.
THEIFSource ReadHEIFSource(TStream& stream);

// The cleaned file by the rules: each top-level box kept as a range of the
// source but the meta box, written anew without the items removed (their
// entries in iinf, iloc, iref and ipma, their bytes in idat) and the
// properties removed (from ipco, their ties in ipma, later indexes moved
// down), and each mdat box, whose header is made anew and whose data is
// copied around the removed items' bytes. Every item's place in iloc moves
// with the bytes before it, in the file or in idat's data. Removed: the
// Exif item always; by RemoveEverything also XMP and the other metadata
// items, thumbnails, the udes properties and the top-level uuid boxes. The
// orientation lives in irot and imir, which stay. EPictureStructureError,
// writing nothing, where the file cannot be rewritten safely: a removed
// item's bytes shared with a kept one or not in an mdat or idat box, a kept
// item's place that cannot be written anew, an image sequence.
TCleanedHead CleanHEIF(const THEIFSource& source, const TCleaningRules& rules);

// Walks a written file again: EPictureStructureError when its structure is
// broken, an item's data lies outside it, it holds an item the rules
// remove or its picture items are not the source's; EWriteError when an
// unchanged copy does not hold the source's boxes.
void CheckCleanedHEIF(TStream& output, const THEIFSource& source, const TCleanedHead& cleaned,
                      const TCleaningRules& rules);

// The Exif item's TIFF data: the item starts with the offset of its TIFF
// header from the end of those four bytes. nullopt when it has none.
std::optional<std::span<const std::uint8_t>> HEIFExifTiff(std::span<const std::uint8_t> item);

class THEIFLayout : public TReadPictureLayout<THEIFSource, CleanHEIF, CheckCleanedHEIF> {
 public:
  using TReadPictureLayout::TReadPictureLayout;

  std::optional<TFirstExifBlock> FirstExifBlock(TStream& source) const override;
};

}  // namespace vorlanth
