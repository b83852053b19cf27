/*
 * Builds a tag from a directory entry. The size check runs first; then a zeroed buffer sized by
 * type and count is filled from the block, and the value's offset is kept.
 */
#include "metadata/exif/tag.h"
#include "metadata/exif/tiff_reader.h"

namespace vorlanth {

std::unique_ptr<TExifTag> TExifTag::CreateFromEntry(TExifSection* section, const TTiffDirectoryEntry& entry,
                                                    TTiffInfo& info) {
  EntryDataSize(info, entry);
  auto tag = std::make_unique<TExifTag>(section, entry.ID, static_cast<TExifDataType>(entry.DataType),
                                        entry.ElementCount);
  ReadEntryData(info, entry, tag->FData);
  tag->FSourceDataOffset = entry.DataOffset;
  return tag;
}

}  // namespace vorlanth
