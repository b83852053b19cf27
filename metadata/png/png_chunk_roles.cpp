#include "metadata/png/png_chunk_roles.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/ascii_case.h"

namespace vorlanth {

namespace {

constexpr std::array<std::string_view, 15> kPictureChunks = {
    "IHDR", "PLTE", "IDAT", "IEND", "tRNS", "iCCP", "sRGB", "gAMA",
    "cHRM", "cICP", "sBIT", "pHYs", "acTL", "fcTL", "fdAT",
};

// ImageMagick and exiftool write an Exif block into a text chunk under
// these keywords, as hexadecimal text; readers take it for Exif.
constexpr std::array<std::string_view, 2> kExifKeywords = {"Raw profile type exif", "Raw profile type APP1"};

// ImageMagick also writes each Exif tag of a photo it converts into a text
// chunk of its own ("exif:GPSLatitude", "exif:Make"), which exiftool lists
// as the photo's Exif tags.
constexpr std::string_view kExifTagPrefix = "exif:";

}  // namespace

bool IsPNGExifProfile(const TPNGChunk& chunk) {
  return IsPNGTextChunk(chunk.Type) &&
         std::any_of(kExifKeywords.begin(), kExifKeywords.end(),
                     [&](std::string_view keyword) { return SameTextIgnoringAsciiCase(chunk.Keyword, keyword); });
}

TPNGChunkRole PNGChunkRole(const TPNGChunk& chunk) {
  if (std::find(kPictureChunks.begin(), kPictureChunks.end(), chunk.Type) != kPictureChunks.end()) {
    return TPNGChunkRole::crPicture;
  }
  if (chunk.Critical()) return TPNGChunkRole::crUnknownCritical;
  if (chunk.Type == "eXIf") return TPNGChunkRole::crExif;
  if (IsPNGExifProfile(chunk)) return TPNGChunkRole::crExif;
  if (IsPNGTextChunk(chunk.Type) && chunk.Keyword.size() > kExifTagPrefix.size() &&
      SameTextIgnoringAsciiCase(std::string_view(chunk.Keyword).substr(0, kExifTagPrefix.size()), kExifTagPrefix)) {
    return TPNGChunkRole::crExif;
  }
  return TPNGChunkRole::crMetadata;
}

bool PNGChunkTellsNothing(const TPNGChunk& chunk) {
  return chunk.Type == "bKGD" || chunk.Type == "hIST" || chunk.Type == "sPLT";
}

std::string PNGChunkKind(const TPNGChunk& chunk) {
  return chunk.Keyword.empty() ? chunk.Type : chunk.Type + " " + chunk.Keyword;
}

}  // namespace vorlanth
