#pragma once

#include <cstdint>
#include <vector>

#include "metadata/cleaning/kept_orientation.h"
#include "metadata/cleaning/picture_layout.h"
#include "metadata/webp/webp_chunks.h"

namespace vorlanth {

// What a chunk is to the cleaning; the one place where that is decided.
enum class TWebPChunkRole {
  // The picture needs it: VP8X, ICCP, ANIM, ANMF, ALPH, VP8, VP8L. Kept.
  wrPicture,
  // EXIF. Always removed.
  wrExif,
  // XMP and any chunk not known. Kept by default; RemoveEverything removes it.
  wrMetadata,
};

TWebPChunkRole WebPChunkRole(const TWebPChunk& chunk);

// A WebP file as the cleaning sees it.
struct TWebPSource {
  TWebPWalk Walk;
  // VP8X's data when the file has one (the extended format), else empty.
  std::vector<std::uint8_t> ExtendedHeader;
  // Of the first EXIF chunk.
  TKeptOrientation Orientation;
  // That chunk holds the orientation alone, as the cleaning would write it.
  bool ExifIsOrientationAlone = false;
};

// Walks a WebP file and refuses, with EPictureStructureError in plain words,
// one that cannot be cleaned: a RIFF size of less than 4 or beyond the
// file, a chunk that runs past it, a damaged VP8X, no picture data.
TWebPSource ReadWebPSource(TStream& stream);

// The cleaned file by the rules: a RIFF header and VP8X written anew (its
// size and its EXIF and XMP flags as the chunks kept say), then every chunk
// kept as a range of the source; an EXIF chunk whose orientation is kept
// becomes one that holds it alone, in its place (in the extended format
// only, where readers look for it). Removed: EXIF always; by
// RemoveEverything XMP, every chunk not known and the data after the RIFF
// container (kept by default, as a JPEG keeps its trailer). A simple file
// (VP8 or VP8L alone) holds no metadata and stays as it is.
TCleanedHead CleanWebP(const TWebPSource& source, const TCleaningRules& rules);

// Walks a written file again: EPictureStructureError when its structure is
// broken, its VP8X flags do not match its chunks, it holds what the rules
// remove (an EXIF chunk other than the source's orientation alone) or its
// picture chunks are not the source's; EWriteError when an unchanged copy
// does not hold the source's chunks.
void CheckCleanedWebP(TStream& output, const TWebPSource& source, const TCleanedHead& cleaned,
                      const TCleaningRules& rules);

class TWebPLayout : public TReadPictureLayout<TWebPSource, CleanWebP, CheckCleanedWebP> {
 public:
  using TReadPictureLayout::TReadPictureLayout;

  std::optional<TFirstExifBlock> FirstExifBlock(TStream& source) const override;
};

}  // namespace vorlanth
