#pragma once

#include "metadata/cleaning/kept_orientation.h"
#include "metadata/cleaning/picture_layout.h"
#include "metadata/png/png_chunks.h"

namespace vorlanth {

// A PNG file as the cleaning sees it: its chunks, walked and judged, and
// the orientation its Exif block holds.
struct TPNGSource {
  TPNGWalk Walk;
  // The index in Walk of the Exif chunk read for the orientation: the
  // first eXIf whose CRC matches or, without one, the first such raw Exif
  // profile (readers prefer eXIf); nullopt when there is none.
  std::optional<std::size_t> ExifChunk;
  TKeptOrientation Orientation;
  // That chunk is an eXIf that holds the orientation alone, as the
  // cleaning would write it.
  bool ExifIsOrientationAlone = false;
};

// Walks a PNG file and refuses, with EPictureStructureError in plain words,
// one that cannot be cleaned: cut or damaged in its structure, without
// IHDR first or without picture data, a chunk the picture needs whose CRC
// does not match, a critical chunk not known.
TPNGSource ReadPNGSource(TStream& stream);

// The cleaned file by the rules: the signature and every chunk kept, as
// ranges of the source; the Exif chunk whose orientation is kept (an eXIf
// or a raw profile) becomes an eXIf that holds it alone, in its place.
// Removed: the Exif chunks always; by RemoveEverything every chunk the
// picture does not need and the data after IEND (kept by default, as a
// JPEG keeps its trailer); a metadata chunk whose CRC does not match, with
// a note.
TCleanedHead CleanPNG(const TPNGSource& source, const TCleaningRules& rules);

// Walks a written file again: EPictureStructureError when its structure or a
// CRC is broken, it holds what the rules remove (an Exif block other than
// the source's orientation alone), or its picture chunks are not the
// source's, the same and in the same order; EWriteError when an unchanged
// copy does not hold the source's chunks.
void CheckCleanedPNG(TStream& output, const TPNGSource& source, const TCleanedHead& cleaned,
                     const TCleaningRules& rules);

class TPNGLayout : public TReadPictureLayout<TPNGSource, CleanPNG, CheckCleanedPNG> {
 public:
  using TReadPictureLayout::TReadPictureLayout;

  std::optional<TFirstExifBlock> FirstExifBlock(TStream& source) const override;
};

}  // namespace vorlanth
