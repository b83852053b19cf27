/*
 * Parses a HEIF meta box held in memory into items (iinf), their locations (iloc), references
 * (iref), the primary item, idat, and properties with their associations (iprp). Whatever it
 * cannot read exactly is refused with EPictureStructureError. ReadHEIFMeta reads the box once and
 * passes each child to a reader built on FullBoxFields; every later access goes through BytesOf,
 * relative to that one buffer. FileRangesOf turns an iloc entry into checked absolute ranges, and
 * ReadHEIFItem uses it to read an item from the file or from idat.
 */
#include "metadata/heif/heif_meta.h"

#include <algorithm>
#include <limits>

#include "metadata/core/exceptions.h"
#include "metadata/core/message_format.h"
#include "metadata/core/messages.h"

namespace vorlanth {

namespace {

// The meta box is held in memory, as a JPEG head is bounded.
constexpr std::int64_t kMaxMeta = 64 << 20;
// Extents whose fields all have size 0 take no bytes: their count is bounded here.
constexpr std::size_t kMaxExtents = 1'000'000;

// The fields of a full box after its header: version and flags.
THEIFFieldReader FullBoxFields(const THEIFMeta& meta, const THEIFBox& box, std::uint8_t& version,
                               std::uint32_t& flags) {
  // The reader starts after the box header and stops at the box's end, as BytesOf bounds it.
  THEIFFieldReader fields(meta.BytesOf(box).subspan(static_cast<std::size_t>(box.HeaderSize)), box.Type);
  version = fields.Read8();
  flags = static_cast<std::uint32_t>(fields.Read(3));
  return fields;
}

void ReadItemList(THEIFMeta& meta, const THEIFBox& box) {
  std::uint32_t flags = 0;
  THEIFFieldReader fields = FullBoxFields(meta, box, meta.ItemListVersion, flags);
  // The entry count is 2 bytes in version 0 and 4 later; entriesAt skips version, flags and that
  // count.
  const std::uint32_t count = static_cast<std::uint32_t>(fields.Read(meta.ItemListVersion == 0 ? 2 : 4));
  const std::int64_t entriesAt = box.DataOffset() + 4 + (meta.ItemListVersion == 0 ? 2 : 4);
  // The infe entries are parsed as boxes from meta.Bytes, indexed from the meta box's own start.
  const std::vector<THEIFBox> entries = ChildBoxes(std::span(meta.Bytes)
                                                       .subspan(static_cast<std::size_t>(entriesAt - meta.Box.Offset),
                                                                static_cast<std::size_t>(box.End() - entriesAt)),
                                                   entriesAt);
  // The child boxes must number exactly the count given.
  if (entries.size() != count) fields.Fail();
  for (const THEIFBox& entry : entries) {
    if (entry.Type != "infe") THEIFFieldReader({}, "iinf").Fail();
    std::uint8_t version = 0;
    std::uint32_t entryFlags = 0;
    THEIFFieldReader infe = FullBoxFields(meta, entry, version, entryFlags);
    THEIFItem item;
    item.Box = entry;
    // Version 3 and later use 4-byte item IDs, earlier versions 2.
    item.Id = static_cast<std::uint32_t>(infe.Read(version >= 3 ? 4 : 2));
    infe.Read16();  // protection index
    if (version >= 2) {
      item.Type = infe.ReadFourCC();
      infe.ReadText();  // name
      if (item.Type == "mime") item.ContentType = infe.ReadText();
    } else {
      // The first versions describe every item by its content type.
      infe.ReadText();
      item.Type = "mime";
      item.ContentType = infe.ReadText();
    }
    meta.Items.push_back(std::move(item));
  }
}

void ReadLocations(THEIFMeta& meta, const THEIFBox& box) {
  THEIFLocations& locations = meta.Locations;
  THEIFFieldReader fields = FullBoxFields(meta, box, locations.Version, locations.Flags);
  // Only versions 0 to 2 are read.
  if (locations.Version > 2) fields.Fail();
  const std::uint8_t sizes = fields.Read8();
  const std::uint8_t more = fields.Read8();
  // Nibbles give field sizes in bytes. Example: 0x44 then 0x40 mean 4-byte offsets, lengths and
  // base offsets; the index size is taken only from version 1 on.
  locations.OffsetSize = sizes >> 4;
  locations.LengthSize = sizes & 15;
  locations.BaseOffsetSize = more >> 4;
  locations.IndexSize = locations.Version == 0 ? 0 : more & 15;
  for (int size : {locations.OffsetSize, locations.LengthSize, locations.BaseOffsetSize, locations.IndexSize}) {
    // Only 0, 4 and 8 are accepted, so every Read below gets a size it handles.
    if (size != 0 && size != 4 && size != 8) fields.Fail();
  }
  const std::uint32_t count = static_cast<std::uint32_t>(fields.Read(locations.Version < 2 ? 2 : 4));
  std::size_t extentsRead = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    THEIFLocation location;
    location.ItemId = static_cast<std::uint32_t>(fields.Read(locations.Version < 2 ? 2 : 4));
    // The construction method is the low 4 bits; version 0 keeps the default.
    if (locations.Version > 0) location.ConstructionMethod = fields.Read16() & 15;
    location.DataReferenceIndex = fields.Read16();
    location.BaseOffset = fields.Read(locations.BaseOffsetSize);
    const std::uint16_t extents = fields.Read16();
    // Each extent takes its fields' bytes: a count the box cannot hold is damage.
    const std::size_t extentSize =
        static_cast<std::size_t>(locations.IndexSize + locations.OffsetSize + locations.LengthSize);
    // Example: 4-byte offsets and lengths take 8 bytes an extent, so 100 extents need 800 bytes
    // left.
    if (std::size_t{extents} * extentSize > fields.Left()) fields.Fail();
    extentsRead += extents;
    if (extentsRead > kMaxExtents) throw EPictureStructureError(messages::STooManyBoxes);
    for (std::uint16_t e = 0; e < extents; ++e) {
      THEIFExtent extent;
      extent.Index = fields.Read(locations.IndexSize);
      extent.Offset = fields.Read(locations.OffsetSize);
      extent.Length = fields.Read(locations.LengthSize);
      location.Extents.push_back(extent);
    }
    locations.Items.push_back(std::move(location));
  }
}

void ReadReferences(THEIFMeta& meta, const THEIFBox& box) {
  std::uint32_t flags = 0;
  FullBoxFields(meta, box, meta.ReferenceVersion, flags);
  // The iref version sets 2- or 4-byte IDs for every reference in it.
  const int idSize = meta.ReferenceVersion == 0 ? 2 : 4;
  // Each child box after version and flags is one reference, its box type being the reference
  // type.
  for (const THEIFBox& entry :
       ChildBoxes(meta.BytesOf(box).subspan(static_cast<std::size_t>(box.HeaderSize) + 4), box.DataOffset() + 4)) {
    THEIFFieldReader fields(meta.BytesOf(entry).subspan(static_cast<std::size_t>(entry.HeaderSize)), "iref");
    THEIFReference reference{entry.Type, static_cast<std::uint32_t>(fields.Read(idSize)), {}};
    const std::uint16_t count = fields.Read16();
    for (std::uint16_t i = 0; i < count; ++i) reference.To.push_back(static_cast<std::uint32_t>(fields.Read(idSize)));
    // Bytes left after the listed IDs mean the entry is not what it claims.
    if (fields.Left() != 0) fields.Fail();
    meta.References.push_back(std::move(reference));
  }
}

void ReadAssociations(THEIFMeta& meta, const THEIFBox& box) {
  meta.AssociationBox = box;
  THEIFFieldReader fields = FullBoxFields(meta, box, meta.AssociationVersion, meta.AssociationFlags);
  const std::uint32_t count = fields.Read32();
  // Flag bit 1 widens each link to 16 bits. Example: an 8-bit link 0x83 is essential with property
  // index 3; a 16-bit link uses 0x8000 the same way.
  const bool wide = (meta.AssociationFlags & 1) != 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    THEIFAssociation association;
    association.ItemId = static_cast<std::uint32_t>(fields.Read(meta.AssociationVersion < 1 ? 2 : 4));
    const std::uint8_t links = fields.Read8();
    for (std::uint8_t l = 0; l < links; ++l) {
      const std::uint16_t link = wide ? fields.Read16() : fields.Read8();
      const std::uint16_t essential = wide ? 0x8000 : 0x80;
      association.Links.push_back({(link & essential) != 0, static_cast<std::uint16_t>(link & (essential - 1))});
    }
    meta.Associations.push_back(std::move(association));
  }
}

}  // namespace

// XMP first, then mime with its content type; other types lose trailing spaces, so "uri " becomes
// "uri".
std::string THEIFItem::Kind() const {
  if (IsXMP()) return "XMP";
  if (Type == "mime") return "mime " + TypeText(ContentType);
  std::string kind = TypeText(Type);
  kind.erase(kind.find_last_not_of(' ') + 1);
  return kind;
}

// A length of 0 runs to the end of the space. Example: space 1000, base 100, offset 50 gives 850;
// a start past the space gives 0.
std::uint64_t THEIFLocation::ExtentLength(const THEIFExtent& extent, std::uint64_t spaceSize) const {
  if (extent.Length != 0) return extent.Length;
  if (BaseOffset > spaceSize || extent.Offset > spaceSize - BaseOffset) return 0;
  return spaceSize - BaseOffset - extent.Offset;
}

std::uint64_t THEIFLocation::Length(std::uint64_t spaceSize) const {
  std::uint64_t total = 0;
  // The sum saturates at UINT64_MAX instead of wrapping.
  for (const THEIFExtent& extent : Extents) total += std::min(ExtentLength(extent, spaceSize), UINT64_MAX - total);
  return total;
}

// Method 1 counts only when an idat box was found.
bool THEIFMeta::InItemData(const THEIFLocation& location) const { return location.ConstructionMethod == 1 && ItemData; }

// The size that zero lengths run to: the file, idat's data, or 0 for any other place.
std::uint64_t THEIFMeta::SpaceOf(const THEIFLocation& location, std::int64_t fileSize) const {
  if (location.InFile()) return static_cast<std::uint64_t>(fileSize);
  if (InItemData(location)) return static_cast<std::uint64_t>(ItemData->DataSize());
  return 0;
}

// Linear search; ReadHEIFMeta makes IDs unique, so the first match is the only one.
const THEIFItem* THEIFMeta::Item(std::uint32_t id) const {
  for (const THEIFItem& item : Items) {
    if (item.Id == id) return &item;
  }
  return nullptr;
}

const THEIFLocation* THEIFMeta::Location(std::uint32_t id) const {
  for (const THEIFLocation& location : Locations.Items) {
    if (location.ItemId == id) return &location;
  }
  return nullptr;
}

// The box must lie inside the meta box, whose bytes start at Box.Offset.
std::span<const std::uint8_t> THEIFMeta::BytesOf(const THEIFBox& box) const {
  return std::span(Bytes).subspan(static_cast<std::size_t>(box.Offset - Box.Offset),
                                  static_cast<std::size_t>(box.Size));
}

THEIFMeta ReadHEIFMeta(TStream& stream, const THEIFBox& box) {
  THEIFMeta meta;
  meta.Box = box;
  meta.Bytes = ReadHEIFBytes(stream, box.Offset, box.Size, kMaxMeta, "meta");
  // meta is a full box: its 4 bytes of version and flags are passed over without being checked.
  if (box.DataSize() < 4) THEIFFieldReader({}, "meta").Fail();
  const std::int64_t childrenAt = box.DataOffset() + 4;
  meta.Children =
      ChildBoxes(std::span(meta.Bytes).subspan(static_cast<std::size_t>(childrenAt - box.Offset)), childrenAt);
  bool items = false, locations = false, references = false;
  // One of each box rewritten: a second would be written from the first.
  const auto once = [](bool& seen, const THEIFBox& child) {
    if (seen) THEIFFieldReader({}, child.Type).Fail();
    seen = true;
  };
  for (const THEIFBox& child : meta.Children) {
    if (child.Type == "iinf") {
      once(items, child);
      ReadItemList(meta, child);
    } else if (child.Type == "iloc") {
      once(locations, child);
      ReadLocations(meta, child);
    } else if (child.Type == "iref") {
      once(references, child);
      ReadReferences(meta, child);
    } else if (child.Type == "pitm") {
      std::uint8_t version = 0;
      std::uint32_t flags = 0;
      THEIFFieldReader fields = FullBoxFields(meta, child, version, flags);
      meta.PrimaryItem = static_cast<std::uint32_t>(fields.Read(version == 0 ? 2 : 4));
    } else if (child.Type == "idat") {
      meta.ItemData = child;
    } else if (child.Type == "iprp") {
      for (const THEIFBox& property :
           ChildBoxes(meta.BytesOf(child).subspan(static_cast<std::size_t>(child.HeaderSize)), child.DataOffset())) {
        if (property.Type == "ipma") {
          // The same one-only rule holds for ipma and ipco inside iprp.
          if (meta.AssociationBox) THEIFFieldReader({}, "ipma").Fail();
          ReadAssociations(meta, property);
        } else if (property.Type == "ipco") {
          if (meta.PropertyBox) THEIFFieldReader({}, "ipco").Fail();
          meta.PropertyBox = property;
          meta.Properties = ChildBoxes(meta.BytesOf(property).subspan(static_cast<std::size_t>(property.HeaderSize)),
                                       property.DataOffset());
        }
      }
    }
  }
  // Items and locations are required; iref, pitm, idat and iprp may be absent.
  if (!items || !locations) throw EPictureStructureError(messages::SHEIFNoItems);
  // An item is removed by its ID: one that names two items is damage.
  const auto unique = [](std::vector<std::uint32_t> ids, const char* box) {
    std::sort(ids.begin(), ids.end());
    if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) THEIFFieldReader({}, box).Fail();
  };
  std::vector<std::uint32_t> ids;
  for (const THEIFItem& item : meta.Items) ids.push_back(item.Id);
  unique(std::move(ids), "iinf");
  ids.clear();
  for (const THEIFLocation& location : meta.Locations.Items) ids.push_back(location.ItemId);
  unique(std::move(ids), "iloc");
  return meta;
}

// Each extent becomes base plus offset with its length, checked in unsigned arithmetic so no sum
// wraps. Example: file 1000, base 100, offset 50, length 900 fails, as only 850 bytes remain.
// Ranges follow extent order.
std::vector<THEIFRange> FileRangesOf(const THEIFLocation& location, std::int64_t fileSize) {
  std::vector<THEIFRange> ranges;
  const auto size = static_cast<std::uint64_t>(fileSize);
  for (const THEIFExtent& extent : location.Extents) {
    if (location.BaseOffset > size || extent.Offset > size - location.BaseOffset) {
      throw EPictureStructureError(messages::SHEIFItemOutside);
    }
    const std::uint64_t offset = location.BaseOffset + extent.Offset;
    const std::uint64_t length = location.ExtentLength(extent, size);
    if (length > size - offset) throw EPictureStructureError(messages::SHEIFItemOutside);
    ranges.push_back({static_cast<std::int64_t>(offset), static_cast<std::int64_t>(length)});
  }
  return ranges;
}

// An item without an iloc entry reads as empty; construction methods other than the file and idat
// throw.
std::vector<std::uint8_t> ReadHEIFItem(TStream& stream, const THEIFMeta& meta, std::uint32_t id, std::int64_t limit) {
  const THEIFLocation* location = meta.Location(id);
  std::vector<std::uint8_t> bytes;
  if (!location) return bytes;
  std::vector<THEIFRange> ranges;
  if (location->InFile()) {
    ranges = FileRangesOf(*location, stream.Size());
  } else if (meta.InItemData(*location)) {
    // Offsets within the idat box's data, as if it were the file.
    for (THEIFRange range : FileRangesOf(*location, meta.ItemData->DataSize())) {
      // Shifted by the idat data's file offset, so the reads below come from the stream.
      range.Offset += meta.ItemData->DataOffset();
      ranges.push_back(range);
    }
  } else {
    throw EPictureStructureError(messages::SHEIFMetadataPlace);
  }
  std::int64_t total = 0;
  for (const THEIFRange& range : ranges) total += range.Size;
  // The total is checked before any read, so an oversized item reads nothing.
  if (total > limit) {
    throw EPictureStructureError(WithText(messages::SHEIFItemTooLarge, meta.Item(id) ? meta.Item(id)->Kind() : "item"));
  }
  for (const THEIFRange& range : ranges) {
    const std::vector<std::uint8_t> part = ReadHEIFBytes(stream, range.Offset, range.Size, limit, "item");
    bytes.insert(bytes.end(), part.begin(), part.end());
  }
  return bytes;
}

}  // namespace vorlanth
