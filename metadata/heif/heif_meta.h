#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "metadata/heif/heif_boxes.h"

namespace vorlanth {

// One item of the item list (an infe box): a picture, a tile of one, an
// Exif block, an XMP packet...
struct THEIFItem {
  std::uint32_t Id = 0;
  std::string Type;         // "hvc1", "av01", "grid", "Exif", "mime"...
  std::string ContentType;  // of a mime item: "application/rdf+xml" for XMP
  THEIFBox Box;             // its infe box, offsets in the file

  bool IsXMP() const { return Type == "mime" && ContentType == "application/rdf+xml"; }
  // As the leak scan and the removed parts name it: "Exif", "XMP", "hvc1"...
  std::string Kind() const;
};

struct THEIFExtent {
  std::uint64_t Index = 0;
  std::uint64_t Offset = 0;
  std::uint64_t Length = 0;
};

// Where an item's bytes are (an entry of the iloc box).
struct THEIFLocation {
  std::uint32_t ItemId = 0;
  // 0: in the file, 1: in the idat box, 2: in another item.
  std::uint8_t ConstructionMethod = 0;
  std::uint16_t DataReferenceIndex = 0;
  std::uint64_t BaseOffset = 0;
  std::vector<THEIFExtent> Extents;

  // In the file itself, at BaseOffset plus each extent's offset.
  bool InFile() const { return ConstructionMethod == 0 && DataReferenceIndex == 0; }
  // The bytes of an extent whose offset addresses a space (the file, idat's
  // data) of spaceSize bytes: one of length 0 runs to the end of it (none
  // when it starts past the end).
  std::uint64_t ExtentLength(const THEIFExtent& extent, std::uint64_t spaceSize) const;
  // The bytes of all its extents, one after another (at most UINT64_MAX).
  std::uint64_t Length(std::uint64_t spaceSize) const;
};

// The iloc box: its field sizes and entries.
struct THEIFLocations {
  std::uint8_t Version = 0;
  std::uint32_t Flags = 0;
  int OffsetSize = 0, LengthSize = 0, BaseOffsetSize = 0, IndexSize = 0;
  std::vector<THEIFLocation> Items;
};

// One reference of the iref box: from one item to others, of a type
// ("cdsc" metadata of, "thmb" thumbnail of, "dimg" derived from, "auxl").
struct THEIFReference {
  std::string Type;
  std::uint32_t From = 0;
  std::vector<std::uint32_t> To;
};

// An item's tie to one property of ipco.
struct THEIFPropertyLink {
  bool Essential = false;
  // 1-based into the properties; 0 ties to none.
  std::uint16_t Index = 0;
  bool operator==(const THEIFPropertyLink&) const = default;
};

// One entry of the ipma box: an item's properties.
struct THEIFAssociation {
  std::uint32_t ItemId = 0;
  std::vector<THEIFPropertyLink> Links;
};

// The meta box of a HEIF file, read into memory (at most 64 MiB) and
// parsed in the boxes the cleaning rewrites; the others stay as bytes.
struct THEIFMeta {
  THEIFBox Box;
  std::vector<std::uint8_t> Bytes;  // the whole box, header included
  std::vector<THEIFBox> Children;   // offsets in the file
  std::optional<std::uint32_t> PrimaryItem;
  std::uint8_t ItemListVersion = 0;
  std::vector<THEIFItem> Items;
  THEIFLocations Locations;
  std::uint8_t ReferenceVersion = 0;
  std::vector<THEIFReference> References;
  // The ipco box inside iprp and its properties (colr, ispe, udes...).
  std::optional<THEIFBox> PropertyBox;
  std::vector<THEIFBox> Properties;
  // The ipma box inside iprp, when there is one.
  std::optional<THEIFBox> AssociationBox;
  std::uint8_t AssociationVersion = 0;
  // Bit 0: property indexes of 15 bits, else 7.
  std::uint32_t AssociationFlags = 0;
  std::vector<THEIFAssociation> Associations;
  // The idat box, whose data construction method 1 addresses.
  std::optional<THEIFBox> ItemData;

  const THEIFItem* Item(std::uint32_t id) const;
  const THEIFLocation* Location(std::uint32_t id) const;
  // Whether construction method 1 places a location's bytes in idat's data,
  // whatever its data reference; all that reads or moves such bytes asks here.
  bool InItemData(const THEIFLocation& location) const;
  // The size of what a location's offsets address: the file of fileSize
  // bytes, idat's data, or nothing known (inside another item).
  std::uint64_t SpaceOf(const THEIFLocation& location, std::int64_t fileSize) const;
  // The bytes of a box inside the meta box (header included).
  std::span<const std::uint8_t> BytesOf(const THEIFBox& box) const;
};

// Parses the meta box the stream holds at box; EPictureStructureError in plain
// words when it is larger than 64 MiB, damaged, or lacks iinf or iloc.
THEIFMeta ReadHEIFMeta(TStream& stream, const THEIFBox& box);

// The bytes of an item, its extents one after another, from the file or
// the idat box; EPictureStructureError when they lie outside either, are
// addressed in a way not read here, or are more than limit.
std::vector<std::uint8_t> ReadHEIFItem(TStream& stream, const THEIFMeta& meta, std::uint32_t id, std::int64_t limit);

// The ranges of the file an item's bytes take (its extents in the file).
struct THEIFRange {
  std::int64_t Offset = 0;
  std::int64_t Size = 0;
  std::int64_t End() const { return Offset + Size; }
};
// EPictureStructureError when one lies outside the file of fileSize bytes; an
// extent of length 0 runs to the end of the file.
std::vector<THEIFRange> FileRangesOf(const THEIFLocation& location, std::int64_t fileSize);

}  // namespace vorlanth
