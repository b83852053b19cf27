#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/bytes.h"

namespace vorlanth::test {

inline Bytes BigEndianBytes(std::uint64_t value, int size) {
  Bytes bytes;
  for (int shift = (size - 1) * 8; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  return bytes;
}

inline Bytes HEIFBox(std::string_view type, const Bytes& data) {
  return Concat({BigEndianBytes(8 + data.size(), 4), BytesOf(type), data});
}

inline Bytes HEIFFullBox(std::string_view type, int version, const Bytes& data) {
  return HEIFBox(type, Concat({MakeBytes({version, 0, 0, 0}), data}));
}

// One item of a small HEIF file: its data lies in mdat, in the order of
// the items, unless SharesWith names an earlier item whose bytes it takes.
struct THEIFTestItem {
  std::uint32_t Id = 0;
  std::string Type;  // "hvc1", "Exif", "mime"...
  Bytes Data;
  std::string ContentType;
  // The item this one describes (cdsc) or is the thumbnail of (thmb).
  std::string ReferenceType;
  std::uint32_t ReferenceTo = 0;
  // Associated with the one property (ispe) in ipma.
  bool HasProperty = false;
  std::uint32_t SharesWith = 0;
  // With base offsets in iloc, the place is still in the extent offset and
  // the base is 0, as writers that add an item to a file do.
  bool PlaceInExtent = false;
};

// How the file is laid out: iloc's version and field sizes (a base offset
// puts each item's place in the base, its extent offset then 0), and the
// mdat header: 8 bytes, 16 with a 64-bit size, or a size of 0.
struct THEIFTestLayout {
  int LocationVersion = 0;
  int OffsetSize = 4, LengthSize = 4, BaseOffsetSize = 0, IndexSize = 0;
  enum { mdSmall, mdLarge, mdToEnd } MediaDataHeader = mdSmall;
};

// A HEIC file of the items: ftyp, meta (hdlr, pitm of item 1,
// iloc, iinf v0 of infe v2 entries, iref, iprp), mdat. Not decodable; the
// walk, the cleaning and its check take it as it stands.
inline Bytes HEIFTestFile(const std::vector<THEIFTestItem>& items, const THEIFTestLayout& layout = {}) {
  const Bytes ftyp = HEIFBox("ftyp", BytesOf("heic\0\0\0\0mif1heic"));
  const auto meta = [&](std::uint64_t mediaData) {
    Bytes infos, references, associations, locations;
    std::uint64_t at = mediaData;
    std::vector<std::uint64_t> places;
    for (const THEIFTestItem& item : items) {
      std::uint64_t place = at;
      for (std::size_t i = 0; i < places.size(); ++i) {
        if (items[i].Id == item.SharesWith) place = places[i];
      }
      places.push_back(place);
      if (!item.SharesWith) at += item.Data.size();
      Bytes info = Concat({BigEndianBytes(item.Id, 2), MakeBytes({0, 0}), BytesOf(item.Type), MakeBytes({0})});
      if (item.Type == "mime") info = Concat({info, BytesOf(item.ContentType), MakeBytes({0})});
      infos = Concat({infos, HEIFFullBox("infe", 2, info)});
      if (!item.ReferenceType.empty()) {
        references =
            Concat({references, HEIFBox(item.ReferenceType, Concat({BigEndianBytes(item.Id, 2), MakeBytes({0, 1}),
                                                                    BigEndianBytes(item.ReferenceTo, 2)}))});
      }
      if (item.HasProperty) associations = Concat({associations, BigEndianBytes(item.Id, 2), MakeBytes({1, 0x81})});
      const bool inBase = layout.BaseOffsetSize > 0 && !item.PlaceInExtent;
      locations = Concat({locations, BigEndianBytes(item.Id, layout.LocationVersion < 2 ? 2 : 4),
                          layout.LocationVersion > 0 ? MakeBytes({0, 0}) : Bytes{}, MakeBytes({0, 0}),
                          BigEndianBytes(inBase ? place : 0, layout.BaseOffsetSize), MakeBytes({0, 1}),
                          BigEndianBytes(1, layout.LocationVersion > 0 ? layout.IndexSize : 0),
                          BigEndianBytes(inBase ? 0 : place, layout.OffsetSize),
                          BigEndianBytes(item.Data.size(), layout.LengthSize)});
    }
    std::uint32_t associated = 0;
    for (const THEIFTestItem& item : items) associated += item.HasProperty;
    const Bytes iloc = HEIFFullBox(
        "iloc", layout.LocationVersion,
        Concat({MakeBytes({layout.OffsetSize << 4 | layout.LengthSize, layout.BaseOffsetSize << 4 | layout.IndexSize}),
                BigEndianBytes(items.size(), layout.LocationVersion < 2 ? 2 : 4), locations}));
    const Bytes iprp =
        HEIFBox("iprp", Concat({HEIFBox("ipco", HEIFFullBox("ispe", 0, MakeBytes({0, 0, 0, 1, 0, 0, 0, 1}))),
                                HEIFFullBox("ipma", 0, Concat({BigEndianBytes(associated, 4), associations}))}));
    return HEIFFullBox("meta", 0,
                       Concat({HEIFFullBox("hdlr", 0, Concat({MakeBytes({0, 0, 0, 0}), BytesOf("pict"), Bytes(13, 0)})),
                               HEIFFullBox("pitm", 0, BigEndianBytes(1, 2)), iloc,
                               HEIFFullBox("iinf", 0, Concat({BigEndianBytes(items.size(), 2), infos})),
                               HEIFFullBox("iref", 0, references), iprp}));
  };
  Bytes data;
  for (const THEIFTestItem& item : items) {
    if (!item.SharesWith) data = Concat({data, item.Data});
  }
  Bytes mdatHeader;
  switch (layout.MediaDataHeader) {
    case THEIFTestLayout::mdSmall:
      mdatHeader = Concat({BigEndianBytes(8 + data.size(), 4), BytesOf("mdat")});
      break;
    case THEIFTestLayout::mdLarge:
      mdatHeader = Concat({BigEndianBytes(1, 4), BytesOf("mdat"), BigEndianBytes(16 + data.size(), 8)});
      break;
    case THEIFTestLayout::mdToEnd:
      mdatHeader = Concat({BigEndianBytes(0, 4), BytesOf("mdat")});
      break;
  }
  const std::uint64_t metaSize = meta(0).size();
  return Concat({ftyp, meta(ftyp.size() + metaSize + mdatHeader.size()), mdatHeader, data});
}

}  // namespace vorlanth::test
