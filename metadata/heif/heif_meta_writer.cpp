#include "metadata/heif/heif_meta_writer.h"

namespace vorlanth {

namespace {

class TMetaWriter {
 public:
  TMetaWriter(const THEIFMeta& meta, const std::set<std::uint32_t>& removed,
              const std::vector<THEIFLocation>& locations)
      : FMeta(meta), FRemoved(removed), FLocations(locations) {}

  std::vector<std::uint8_t> Run() const {
    std::vector<std::uint8_t> data = VersionAndFlags(FMeta.Box);
    for (const THEIFBox& child : FMeta.Children) {
      if (child.Type == "iinf") {
        AppendBox(data, "iinf", ItemList(child));
      } else if (child.Type == "iloc") {
        AppendBox(data, "iloc", Locations(child));
      } else if (child.Type == "iref") {
        AppendBox(data, "iref", References(child));
      } else if (child.Type == "iprp" && FMeta.AssociationBox) {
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
  bool Removed(std::uint32_t id) const { return FRemoved.contains(id); }

  void Keep(std::vector<std::uint8_t>& bytes, const THEIFBox& box) const {
    const auto source = FMeta.BytesOf(box);
    bytes.insert(bytes.end(), source.begin(), source.end());
  }

  std::vector<std::uint8_t> VersionAndFlags(const THEIFBox& box) const {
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
    AppendBigEndian(data, count, FMeta.ItemListVersion == 0 ? 2 : 4);
    data.insert(data.end(), entries.begin(), entries.end());
    return data;
  }

  std::vector<std::uint8_t> Locations(const THEIFBox& box) const {
    const THEIFLocations& source = FMeta.Locations;
    std::vector<std::uint8_t> data = VersionAndFlags(box);
    const auto sizes = FMeta.BytesOf(box).subspan(static_cast<std::size_t>(box.HeaderSize) + 4, 2);
    data.insert(data.end(), sizes.begin(), sizes.end());
    const int idSize = source.Version < 2 ? 2 : 4;
    AppendBigEndian(data, FLocations.size(), idSize);
    for (const THEIFLocation& location : FLocations) {
      AppendBigEndian(data, location.ItemId, idSize);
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
      if (targets.empty()) continue;
      std::vector<std::uint8_t> entry;
      AppendBigEndian(entry, reference.From, idSize);
      AppendBigEndian(entry, targets.size(), 2);
      for (std::uint32_t to : targets) AppendBigEndian(entry, to, idSize);
      AppendBox(data, reference.Type, entry);
    }
    return data;
  }

  std::vector<std::uint8_t> Properties(const THEIFBox& iprp) const {
    std::vector<std::uint8_t> data;
    for (const THEIFBox& child :
         ChildBoxes(FMeta.BytesOf(iprp).subspan(static_cast<std::size_t>(iprp.HeaderSize)), iprp.DataOffset())) {
      if (child == *FMeta.AssociationBox) {
        AppendBox(data, "ipma", Associations(child));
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
      entries.insert(entries.end(), association.Entries.begin(), association.Entries.end());
      ++count;
    }
    AppendBigEndian(data, count, 4);
    data.insert(data.end(), entries.begin(), entries.end());
    return data;
  }

  const THEIFMeta& FMeta;
  const std::set<std::uint32_t>& FRemoved;
  const std::vector<THEIFLocation>& FLocations;
};

}  // namespace

std::vector<std::uint8_t> WriteHEIFMeta(const THEIFMeta& meta, const std::set<std::uint32_t>& removed,
                                        const std::vector<THEIFLocation>& locations) {
  return TMetaWriter(meta, removed, locations).Run();
}

}  // namespace vorlanth
