#pragma once

#include <string>

#include "metadata/png/png_chunks.h"

namespace vorlanth {

// What a chunk is to the cleaning; the one place where that is decided.
enum class TPNGChunkRole {
  // The picture needs it to be shown as before: the image header, palette,
  // data and end, transparency, colour (iCCP, sRGB, gAMA, cHRM, cICP, sBIT),
  // pixel size (pHYs) and APNG's animation chunks. Always kept.
  crPicture,
  // Exif: eXIf, a text chunk whose keyword names a raw Exif or APP1
  // profile, and a text chunk of one Exif tag ("exif:GPSLatitude"), both
  // as ImageMagick writes them. Always removed.
  crExif,
  // Any other ancillary chunk: text (XMP included), tIME, chunks not known.
  // Kept by default; RemoveEverything removes it.
  crMetadata,
  // A critical chunk that is not known: no cleaning can tell that the
  // picture stays the same without it, or that it holds no metadata.
  crUnknownCritical,
};

TPNGChunkRole PNGChunkRole(const TPNGChunk& chunk);

// A text chunk that holds a whole Exif block as a raw profile (hexadecimal
// text), as against one of the Exif role's single tags.
bool IsPNGExifProfile(const TPNGChunk& chunk);

// An ancillary chunk of the format that only helps to show the picture
// (background colour, histogram, suggested palette) and tells nothing of
// the person; RemoveEverything removes it all the same, as the picture
// looks the same without it.
bool PNGChunkTellsNothing(const TPNGChunk& chunk);

// A chunk as listings name it: its type, with a text chunk's keyword
// ("tEXt Comment", "iTXt XML:com.adobe.xmp").
std::string PNGChunkKind(const TPNGChunk& chunk);

// The keyword of the iTXt chunk that holds an XMP packet.
inline constexpr const char* PNGXMPKeyword = "XML:com.adobe.xmp";

}  // namespace vorlanth
