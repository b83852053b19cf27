/*
 * Rebuilds a HEIF meta box from a parsed source and a set of changes. Run walks the source's
 * children in their order and writes each anew or copies it byte for byte. iinf, iref and ipma
 * drop the removed items, ipco drops the removed properties, iloc takes the changes' locations,
 * and idat takes the changes' data. Every helper reads the same two references, so both the meta
 * and the changes must outlive the writer.
 */
#include "metadata/heif/heif_meta_writer.h"

#include <algorithm>

namespace vorlanth {

namespace {

class TMetaWriter {
 public:
  TMetaWriter(const THEIFMeta& meta, const THEIFMetaChanges& changes) : FMeta(meta), FChanges(changes) {}

  std::vector<std::uint8_t> Run() const {
    // meta is a full box, so its payload starts with the source's own 4 bytes of version and
    // flags.
    std::vector<std::uint8_t> data = VersionAndFlags(FMeta.Box);
    for (const THEIFBox& child : FMeta.Children) {
      if (child.Type == "iinf") {
        AppendBox(data, "iinf", ItemList(child));
      } else if (child.Type == "iloc") {
        AppendBox(data, "iloc", Locations(child));
      } else if (child.Type == "iref") {
        AppendBox(data, "iref", References(child));
      } else if (FChanges.ItemData && child == FMeta.ItemData) {
        AppendBox(data, "idat", *FChanges.ItemData);
      } else if (child.Type == "iprp") {
        AppendBox(data, "iprp", Properties(child));
      } else {
        Keep(data, child);
      }
    }
    std::vector<std::uint8_t> box;
    AppendBox(box, "meta", data);
    return box;
  }

 private:
  bool Removed(std::uint32_t id) const { return FChanges.RemovedItems.contains(id); }

  // The properties removed before index (1-based); index itself when it is one.
  std::size_t RemovedBefore(std::size_t index) const {
    const auto& removed = FChanges.RemovedProperties;
    return static_cast<std::size_t>(std::lower_bound(removed.begin(), removed.end(), index) - removed.begin());
  }
  bool PropertyRemoved(std::size_t index) const {
    return std::binary_search(FChanges.RemovedProperties.begin(), FChanges.RemovedProperties.end(), index);
  }

  void Keep(std::vector<std::uint8_t>& bytes, const THEIFBox& box) const {
    const auto source = FMeta.BytesOf(box);
    bytes.insert(bytes.end(), source.begin(), source.end());
  }

  std::vector<std::uint8_t> VersionAndFlags(const THEIFBox& box) const {
    // The 4 bytes after the header hold a full box's version and flags.
    const auto source = FMeta.BytesOf(box).subspan(static_cast<std::size_t>(box.HeaderSize), 4);
    return {source.begin(), source.end()};
  }

  std::vector<std::uint8_t> ItemList(const THEIFBox& box) const {
    std::vector<std::uint8_t> data = VersionAndFlags(box);
    std::vector<std::uint8_t> entries;
    std::uint32_t count = 0;
    for (const THEIFItem& item : FMeta.Items) {
      if (Removed(item.Id)) continue;
      Keep(entries, item.Box);
      ++count;
    }
    // The entry count takes 2 bytes under version 0 and 4 bytes otherwise, as the source had it.
    AppendBigEndian(data, count, FMeta.ItemListVersion == 0 ? 2 : 4);
    data.insert(data.end(), entries.begin(), entries.end());
    return data;
  }

  std::vector<std::uint8_t> Locations(const THEIFBox& box) const {
    const THEIFLocations& source = FMeta.Locations;
    std::vector<std::uint8_t> data = VersionAndFlags(box);
    // Copies the two bytes that pack the offset, length, base offset and index sizes, so the
    // entries below must use the source's sizes.
    const auto sizes = FMeta.BytesOf(box).subspan(static_cast<std::size_t>(box.HeaderSize) + 4, 2);
    data.insert(data.end(), sizes.begin(), sizes.end());
    // Item IDs and the entry count take 2 bytes below version 2 and 4 bytes from it on.
    const int idSize = source.Version < 2 ? 2 : 4;
    AppendBigEndian(data, FChanges.Locations.size(), idSize);
    for (const THEIFLocation& location : FChanges.Locations) {
      AppendBigEndian(data, location.ItemId, idSize);
      // Version 0 entries have no construction method field.
      if (source.Version > 0) AppendBigEndian(data, location.ConstructionMethod, 2);
      AppendBigEndian(data, location.DataReferenceIndex, 2);
      AppendBigEndian(data, location.BaseOffset, source.BaseOffsetSize);
      AppendBigEndian(data, location.Extents.size(), 2);
      for (const THEIFExtent& extent : location.Extents) {
        AppendBigEndian(data, extent.Index, source.IndexSize);
        AppendBigEndian(data, extent.Offset, source.OffsetSize);
        AppendBigEndian(data, extent.Length, source.LengthSize);
      }
    }
    return data;
  }

  std::vector<std::uint8_t> References(const THEIFBox& box) const {
    std::vector<std::uint8_t> data = VersionAndFlags(box);
    const int idSize = FMeta.ReferenceVersion == 0 ? 2 : 4;
    for (const THEIFReference& reference : FMeta.References) {
      if (Removed(reference.From)) continue;
      std::vector<std::uint32_t> targets;
      for (std::uint32_t to : reference.To) {
        if (!Removed(to)) targets.push_back(to);
      }
      // A reference left with no target is dropped whole, not written with a count of 0.
      if (targets.empty()) continue;
      std::vector<std::uint8_t> entry;
      AppendBigEndian(entry, reference.From, idSize);
      AppendBigEndian(entry, targets.size(), 2);
      for (std::uint32_t to : targets) AppendBigEndian(entry, to, idSize);
      // Each reference is its own child box, named by its type.
      AppendBox(data, reference.Type, entry);
    }
    return data;
  }

  std::vector<std::uint8_t> Properties(const THEIFBox& iprp) const {
    std::vector<std::uint8_t> data;
    // Reparses iprp's children with file offsets (DataOffset) so they compare equal to the parsed
    // PropertyBox and AssociationBox.
    for (const THEIFBox& child :
         ChildBoxes(FMeta.BytesOf(iprp).subspan(static_cast<std::size_t>(iprp.HeaderSize)), iprp.DataOffset())) {
      if (child == FMeta.AssociationBox) {
        AppendBox(data, "ipma", Associations(child));
      } else if (child == FMeta.PropertyBox) {
        std::vector<std::uint8_t> properties;
        for (std::size_t i = 0; i < FMeta.Properties.size(); ++i) {
          // Properties are numbered from 1 in RemovedProperties.
          if (!PropertyRemoved(i + 1)) Keep(properties, FMeta.Properties[i]);
        }
        AppendBox(data, "ipco", properties);
      } else {
        Keep(data, child);
      }
    }
    return data;
  }

  std::vector<std::uint8_t> Associations(const THEIFBox& box) const {
    std::vector<std::uint8_t> data = VersionAndFlags(box);
    std::vector<std::uint8_t> entries;
    std::uint32_t count = 0;
    for (const THEIFAssociation& association : FMeta.Associations) {
      if (Removed(association.ItemId)) continue;
      AppendBigEndian(entries, association.ItemId, FMeta.AssociationVersion < 1 ? 2 : 4);
      std::vector<THEIFPropertyLink> links;
      for (const THEIFPropertyLink& link : association.Links) {
        // A link of index 0 is never counted as removed and shifts by 0, so it stays 0.
        if (!PropertyRemoved(link.Index))
          links.push_back({link.Essential, static_cast<std::uint16_t>(link.Index - RemovedBefore(link.Index))});
      }
      // Indexes only move down: each still fits the field it came in.
      const bool wide = (FMeta.AssociationFlags & 1) != 0;
      // The link count is one byte.
      AppendBigEndian(entries, links.size(), 1);
      for (const THEIFPropertyLink& link : links) {
        // The essential flag is the top bit of the field: bit 15 beside a 15-bit index, bit 7
        // beside a 7-bit one.
        const unsigned essential = link.Essential ? (wide ? 0x8000 : 0x80) : 0;
        AppendBigEndian(entries, essential | link.Index, wide ? 2 : 1);
      }
      ++count;
    }
    // The count comes first but is known only after skipping removed items, so entries are
    // gathered separately.
    AppendBigEndian(data, count, 4);
    data.insert(data.end(), entries.begin(), entries.end());
    return data;
  }

  const THEIFMeta& FMeta;
  const THEIFMetaChanges& FChanges;
};

}  // namespace

std::vector<std::uint8_t> WriteHEIFMeta(const THEIFMeta& meta, const THEIFMetaChanges& changes) {
  // The writer is a temporary; it holds only references to meta and changes.
  return TMetaWriter(meta, changes).Run();
}

}  // namespace vorlanth
