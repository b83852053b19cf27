#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "metadata/exif/block_layout.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/maker_note_placement.h"

namespace vorlanth {

// Writes the content of a container as one Exif block: "Exif" 00 00, the
// TIFF header in the container's byte order, then the directories in kind
// order (IFD0 always, the others only with tags; IFD1 only with a thumbnail),
// each followed by its values of more than 4 bytes, IFD1's by the thumbnail.
// One writer serves one write.
//
// Before writing it brings the container's structure up to date, and these
// edits stay: padding tags removed (when the container asks for it), pointer
// tags added, set or removed, the thumbnail's compression, offset and length
// tags set, the MakerNote's offset tag set. The values stored into pointer
// tags and the offset tag are not reported as changes.
class TExifBlockWriter {
 public:
  explicit TExifBlockWriter(TExifData& data) : FData(data) {}
  TExifBlockWriter(const TExifBlockWriter&) = delete;
  TExifBlockWriter& operator=(const TExifBlockWriter&) = delete;

  // Lays the whole block out first and writes it at the stream's position
  // in one piece, so a block that cannot be written (EExifBlockTooLarge)
  // leaves the stream untouched; bytes that no structure covers are zero.
  void SaveToStream(TStream& stream);

 private:
  TExifSection& Section(TExifIfdKind kind) const { return FData.Sections(kind); }
  TDirectoryLayout& Layout(TExifIfdKind kind) { return FLayout[static_cast<std::size_t>(kind) - 1]; }

  // Adds or removes the pointer tags of the children in kind's section, as
  // each child is written or not (a kind counts as its own child for the
  // thumbnail's offset), then sizes kind's directory when it is written.
  void PrepareSection(TExifIfdKind kind, std::initializer_list<TExifIfdKind> children);
  void PrepareThumbnail();
  // The offsets of the laid-out directories and of the thumbnail, into
  // their pointer tags.
  void StorePointers();
  void WriteDirectory(TStream& block, TExifIfdKind kind);

  TExifData& FData;
  TBlockLayout FLayout{};
  // Per kind, the pointer tag that names its directory (for IFD1: its
  // thumbnail) while the directory is written.
  std::array<TExifTag*, 5> FPointerTags{};
  std::optional<TMakerNotePlacement> FMakerNote;
  std::optional<std::vector<std::uint8_t>> FThumbnail;
};

}  // namespace vorlanth
