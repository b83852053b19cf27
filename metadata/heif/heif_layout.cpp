/*
 * Decides which HEIF items, properties and uuid boxes the cleaning rules remove, and builds the
 * cleaned file as a list of kept source ranges and newly made bytes. ReadHEIFSource parses and
 * checks the file once. CleanHEIF hands it to THEIFPlan, which first finds the removed items'
 * bytes. It then lays out the top-level boxes, rebuilding mdat headers and reserving a zero-filled
 * placeholder for the meta box. Finally it writes the meta box with every kept item's iloc offsets
 * moved and copies it into that placeholder. HEIFItemRole is the one classification used by the
 * removal rules, the leak scan and the Exif lookup.
 */
#include "metadata/heif/heif_layout.h"

#include <algorithm>
#include <array>
#include <set>

#include "metadata/core/exceptions.h"
#include "metadata/core/file_kind.h"
#include "metadata/core/messages.h"
#include "metadata/heif/heif_meta_writer.h"
#include "metadata/jpeg/segment_kind.h"

namespace vorlanth {

namespace {

// The most of an Exif item read for --show, as a JPEG head is bounded.
constexpr std::int64_t kMaxExifRead = 64 << 20;

// True when some reference of the given type starts at item from, for example a thmb reference
// whose From is that item.
bool HasReference(const THEIFMeta& meta, const char* type, std::uint32_t from) {
  return std::any_of(meta.References.begin(), meta.References.end(),
                     [&](const THEIFReference& reference) { return reference.Type == type && reference.From == from; });
}

// True when the item is among the To targets of any dimg reference, that is, some derived image
// lists it as an input.
bool IsDerivedFrom(const THEIFMeta& meta, std::uint32_t id) {
  return std::any_of(meta.References.begin(), meta.References.end(), [&](const THEIFReference& reference) {
    return reference.Type == "dimg" && std::find(reference.To.begin(), reference.To.end(), id) != reference.To.end();
  });
}

// The first top-level box of type meta, or null when there is none; ReadHEIFSource and LayPieces
// both pick the same box this way.
const THEIFBox* TopLevelMeta(const std::vector<THEIFBox>& boxes) {
  for (const THEIFBox& box : boxes) {
    if (box.Type == "meta") return &box;
  }
  return nullptr;
}

// A stretch of the source copied into the cleaned file, and where it lands.
struct TMovedRange {
  // Offset in the source file, or within idat's data for the moves of FItemDataMoved.
  std::int64_t Source = 0;
  std::int64_t Size = 0;
  // Offset of the copy in the output, or in the rewritten idat data.
  std::int64_t Target = 0;
};

// The largest value a field of size bytes holds.
std::uint64_t FieldLimit(int size) { return size >= 8 ? UINT64_MAX : (std::uint64_t{1} << (8 * size)) - 1; }

// One cleaning run over a parsed source: Run fills the members step by step and moves FCleaned
// out, so each plan serves one call.
class THEIFPlan {
 public:
  THEIFPlan(const THEIFSource& source, const TCleaningRules& rules) : FSource(source), FRules(rules) {}

  TCleanedHead Run() {
    const THEIFMeta& meta = FSource.Meta;
    for (const THEIFItem& item : meta.Items) {
      if (HEIFItemRemoved(meta, item, FRules)) FChanges.RemovedItems.insert(item.Id);
    }
    // Property indexes are stored from 1; LayPieces reads them back with index - 1.
    for (std::size_t i = 0; i < meta.Properties.size(); ++i) {
      if (HEIFPropertyRemoved(meta.Properties[i], FRules)) FChanges.RemovedProperties.push_back(i + 1);
    }
    // Top-level uuid boxes count only under RemoveEverything; LayPieces drops them, not the meta
    // writer.
    const bool uuidRemoved =
        FRules.RemoveEverything &&
        std::any_of(FSource.Boxes.begin(), FSource.Boxes.end(), [](const THEIFBox& box) { return box.Type == "uuid"; });
    // With nothing to remove, an empty head is returned before the sequence check and any layout
    // work.
    if (FChanges.RemovedItems.empty() && FChanges.RemovedProperties.empty() && !uuidRemoved) return {};
    // A moov box marks an image sequence, which is refused only once something must be removed.
    if (std::any_of(FSource.Boxes.begin(), FSource.Boxes.end(),
                    [](const THEIFBox& box) { return box.Type == "moov"; })) {
      throw EPictureStructureError(messages::SHEIFSequence);
    }
    FindRemovedBytes();
    // The meta box's size does not hang on the values its iloc holds.
    FChanges.Locations = KeptLocations();
    // First pass: the meta box written with the kept items' old locations, used only for its size,
    // to reserve room before the layout fixes where every other byte lands.
    const std::size_t metaSize = WriteHEIFMeta(meta, FChanges).size();
    LayPieces(static_cast<std::int64_t>(metaSize));
    // Second pass: locations moved by FMoved and FItemDataMoved, which LayPieces has just filled;
    // the new meta must have the first pass's length to fit the placeholder.
    FChanges.Locations = MovedLocations();
    const std::vector<std::uint8_t> newMeta = WriteHEIFMeta(meta, FChanges);
    std::copy(newMeta.begin(), newMeta.end(), FCleaned.Bytes.begin() + FMetaAt);
    FCleaned.Changed = true;
    return std::move(FCleaned);
  }

 private:
  // Sorts each location's ranges into removed or kept, in the file and within idat's data, and
  // checks that removed file bytes lie in an mdat box's data and share nothing with kept bytes.
  void FindRemovedBytes() {
    const THEIFMeta& meta = FSource.Meta;
    std::vector<THEIFRange> kept, keptInData, removedInData;
    // idat is read only when it loses bytes.
    const bool dataChanges =
        std::any_of(meta.Locations.Items.begin(), meta.Locations.Items.end(), [&](const THEIFLocation& location) {
          return meta.InItemData(location) && FChanges.RemovedItems.contains(location.ItemId);
        });
    for (const THEIFLocation& location : meta.Locations.Items) {
      const bool removed = FChanges.RemovedItems.contains(location.ItemId);
      if (meta.InItemData(location)) {
        // When no removed item lies in idat, its items are skipped entirely, so FItemDataMoved
        // stays empty and FChanges.ItemData unset.
        if (!dataChanges) continue;
        for (const THEIFRange& range : FileRangesOf(location, meta.ItemData->DataSize())) {
          (removed ? removedInData : keptInData).push_back(range);
        }
      } else if (location.InFile()) {
        for (const THEIFRange& range : FileRangesOf(location, FSource.FileSize)) {
          (removed ? FRemovedRanges : kept).push_back(range);
        }
      } else if (removed && !location.Extents.empty()) {
        // Inside another item, or in another file: no bytes of its own here.
        throw EPictureStructureError(messages::SHEIFMetadataPlace);
      }
    }
    // MediaData is the only place file bytes are dropped, so a removed range outside every mdat
    // box's data could not leave the file.
    for (const THEIFRange& range : FRemovedRanges) {
      if (!InsideMediaData(range)) throw EPictureStructureError(messages::SHEIFMetadataPlace);
    }
    // Both lists come back sorted and merged; MediaData and WriteItemData walk them in that order.
    FRemovedRanges = Unshared(std::move(kept), std::move(FRemovedRanges));
    removedInData = Unshared(std::move(keptInData), std::move(removedInData));
    if (!removedInData.empty()) WriteItemData(removedInData);
  }

  // The removed ranges, by their start and each byte once; EPictureStructureError
  // when one shares bytes with a kept range.
  static std::vector<THEIFRange> Unshared(std::vector<THEIFRange> kept, std::vector<THEIFRange> removed) {
    const auto byStart = [](const THEIFRange& a, const THEIFRange& b) { return a.Offset < b.Offset; };
    // The kept ranges by their start, each with the furthest end of those
    // up to it: a removed range meets one when a range starting before its
    // end reaches past its start.
    std::sort(kept.begin(), kept.end(), byStart);
    // furthestEnd[i] is the largest End among kept[0..i]; starting from 0 is enough since no range
    // ends before offset 0.
    std::vector<std::int64_t> furthestEnd;
    for (const THEIFRange& range : kept) {
      furthestEnd.push_back(std::max(range.End(), furthestEnd.empty() ? 0 : furthestEnd.back()));
    }
    for (const THEIFRange& range : removed) {
      // before points past every kept range starting before this removed range ends. Example: kept
      // [0,10) and [20,30), removed [8,12): only [0,10) starts before 12 and its furthest end 10
      // passes 8, so bytes are shared; removed [10,20) passes, as 10 is not past 10.
      const auto before = std::partition_point(kept.begin(), kept.end(),
                                               [&](const THEIFRange& other) { return other.Offset < range.End(); });
      if (before != kept.begin() && furthestEnd[static_cast<std::size_t>(before - kept.begin() - 1)] > range.Offset) {
        throw EPictureStructureError(messages::SHEIFSharedBytes);
      }
    }
    std::sort(removed.begin(), removed.end(), byStart);
    // Items removed together may share bytes: each byte leaves once.
    std::vector<THEIFRange> merged;
    for (const THEIFRange& range : removed) {
      // Touching ranges merge as well: [0,4) and [4,6) become [0,6).
      if (!merged.empty() && range.Offset <= merged.back().End()) {
        merged.back().Size = std::max(merged.back().End(), range.End()) - merged.back().Offset;
      } else {
        merged.push_back(range);
      }
    }
    return merged;
  }

  // idat's data without the removed ranges; each kept stretch's move, in
  // offsets within that data, for the places of the items it holds.
  void WriteItemData(const std::vector<THEIFRange>& removed) {
    // The idat data without its box header; the removed offsets are within this data, since
    // FileRangesOf was given its size.
    const auto data = FSource.Meta.BytesOf(*FSource.Meta.ItemData)
                          .subspan(static_cast<std::size_t>(FSource.Meta.ItemData->HeaderSize));
    std::vector<std::uint8_t> written;
    // Empty stretches record no move, so NewOffset never meets a zero-size one.
    const auto keep = [&](std::int64_t from, std::int64_t to) {
      if (to <= from) return;
      FItemDataMoved.push_back({from, to - from, static_cast<std::int64_t>(written.size())});
      written.insert(written.end(), data.begin() + from, data.begin() + to);
    };
    std::int64_t at = 0;
    // removed is sorted and merged, so at only grows. Example: 100 bytes with [10,30) removed keep
    // [0,10) at 0 and [30,100) at 10.
    for (const THEIFRange& range : removed) {
      keep(at, range.Offset);
      at = range.End();
    }
    keep(at, static_cast<std::int64_t>(data.size()));
    FChanges.ItemData = std::move(written);
  }

  // Within the data of some mdat box, past its header; a range crossing into the next box does not
  // count.
  bool InsideMediaData(const THEIFRange& range) const {
    return std::any_of(FSource.Boxes.begin(), FSource.Boxes.end(), [&](const THEIFBox& box) {
      return box.Type == "mdat" && range.Offset >= box.DataOffset() && range.End() <= box.End();
    });
  }

  // The kept items' iloc entries with their source values; Run writes these once only to measure
  // the meta box.
  std::vector<THEIFLocation> KeptLocations() const {
    std::vector<THEIFLocation> locations;
    for (const THEIFLocation& location : FSource.Meta.Locations.Items) {
      if (!FChanges.RemovedItems.contains(location.ItemId)) locations.push_back(location);
    }
    return locations;
  }

  // Records a source stretch copied whole at the current output offset; a size of zero or less
  // adds nothing.
  void KeepRange(std::int64_t offset, std::int64_t size) {
    if (size <= 0) return;
    FMoved.push_back({offset, size, FTarget});
    FCleaned.KeepSourceRange(offset, size);
    FTarget += size;
  }

  // Appends bytes made here rather than copied, and moves the output offset past them.
  void Make(std::span<const std::uint8_t> bytes) {
    FCleaned.AddMadeBytes(bytes);
    FTarget += static_cast<std::int64_t>(bytes.size());
  }

  // Walks the top-level boxes in file order, so FMoved ends up sorted by source offset as
  // NewOffset's binary search needs; then lists every removed item and property for the report.
  void LayPieces(std::int64_t metaSize) {
    const THEIFBox* meta = TopLevelMeta(FSource.Boxes);
    for (const THEIFBox& box : FSource.Boxes) {
      // Only the first meta box becomes zero bytes of the first pass's size, which Run overwrites;
      // any later meta box falls to the last branch and is copied as it stands.
      if (&box == meta) {
        FMetaAt = static_cast<std::ptrdiff_t>(FCleaned.Bytes.size());
        Make(std::vector<std::uint8_t>(static_cast<std::size_t>(metaSize)));
      } else if (box.Type == "mdat") {
        MediaData(box);
      } else if (box.Type == "uuid" && FRules.RemoveEverything) {
        // A removed uuid box takes no output bytes and is only recorded with its source place.
        FCleaned.Removed.push_back({0, "uuid", box.Offset, box.Size});
      } else {
        KeepRange(box.Offset, box.Size);
      }
    }
    for (const THEIFItem& item : FSource.Meta.Items) {
      if (!FChanges.RemovedItems.contains(item.Id)) continue;
      // The reported place is the source's: its first extent's start, or its infe box, with its
      // full length.
      const THEIFRange place = HEIFItemPlace(FSource, item);
      FCleaned.Removed.push_back({0, item.Kind(), place.Offset, place.Size});
    }
    for (std::size_t index : FChanges.RemovedProperties) {
      const THEIFBox& property = FSource.Meta.Properties[index - 1];
      FCleaned.Removed.push_back({0, TypeText(property.Type), property.Offset, property.Size});
    }
  }

  // Rewrites an mdat header for the smaller size and copies the data around removed ranges.
  // Example: an mdat at 100 of 1000 bytes with an 8-byte header and [200,300) removed gets size
  // 900, then keeps [108,200) and [300,1100).
  void MediaData(const THEIFBox& box) {
    std::int64_t removed = 0;
    for (const THEIFRange& range : FRemovedRanges) {
      if (range.Offset >= box.DataOffset() && range.End() <= box.End()) removed += range.Size;
    }
    std::vector<std::uint8_t> header;
    // A box running to the file's end keeps size field 0, which still holds after it shrinks.
    const std::int64_t size = box.SizeToEnd ? 0 : box.Size - removed;
    // A 16-byte header keeps the 64-bit form: size field 1, the type, then the 8-byte size; any
    // other header gets a 4-byte size.
    if (box.HeaderSize == 16) {
      AppendBigEndian(header, 1, 4);
      header.insert(header.end(), {'m', 'd', 'a', 't'});
      AppendBigEndian(header, static_cast<std::uint64_t>(size), 8);
    } else {
      AppendBigEndian(header, static_cast<std::uint64_t>(size), 4);
      header.insert(header.end(), {'m', 'd', 'a', 't'});
    }
    Make(header);
    std::int64_t at = box.DataOffset();
    for (const THEIFRange& range : FRemovedRanges) {
      // FRemovedRanges covers every mdat box, so only the ranges inside this one are used here.
      if (range.Offset < box.DataOffset() || range.End() > box.End() || range.End() <= at) continue;
      KeepRange(at, range.Offset - at);
      at = std::max(at, range.End());
    }
    KeepRange(at, box.End() - at);
  }

  // Where a kept item's bytes land by the moves (in the source's order):
  // the whole range must have been copied in one piece.
  static std::uint64_t NewOffset(const std::vector<TMovedRange>& moves, const THEIFRange& range) {
    // moves are sorted by Source, so only the last move starting at or before the range can hold
    // its start. Example: move {Source 300, Size 800, Target 200} maps a range at 350 of 10 bytes
    // to 250; a range spanning a removed gap, or in no copied stretch, throws.
    const auto after = std::partition_point(moves.begin(), moves.end(),
                                            [&](const TMovedRange& moved) { return moved.Source <= range.Offset; });
    if (after != moves.begin()) {
      const TMovedRange& moved = *(after - 1);
      if (range.End() <= moved.Source + moved.Size) {
        return static_cast<std::uint64_t>(moved.Target + (range.Offset - moved.Source));
      }
    }
    throw EPictureStructureError(messages::SHEIFItemRewritten);
  }

  std::vector<THEIFLocation> MovedLocations() const {
    std::vector<THEIFLocation> locations = KeptLocations();
    for (THEIFLocation& location : locations) {
      // idat offsets move only when idat was rewritten; otherwise those entries stay as they were.
      const bool inData = FChanges.ItemData && FSource.Meta.InItemData(location);
      // Entries placed elsewhere, and entries without extents, keep their values.
      if (!(location.InFile() || inData) || location.Extents.empty()) continue;
      const std::vector<TMovedRange>& moves = inData ? FItemDataMoved : FMoved;
      const std::vector<THEIFRange> ranges =
          FileRangesOf(location, inData ? FSource.Meta.ItemData->DataSize() : FSource.FileSize);
      std::vector<std::uint64_t> targets;
      for (const THEIFRange& range : ranges) targets.push_back(NewOffset(moves, range));
      const std::uint64_t base = MovedBase(location.BaseOffset, ranges.front().Offset, targets);
      // Extents keep their order and are rewritten relative to the new base.
      for (std::size_t e = 0; e < targets.size(); ++e) location.Extents[e].Offset = targets[e] - base;
      location.BaseOffset = base;
    }
    return locations;
  }

  // A base offset moves with the item's first extent, so each extent's
  // offset stays what it was. A base of 0 means the extents hold the whole
  // place (writers that add items to a file do that beside items with a
  // base), and it stays 0; so does a base that would move before the file's
  // start. Either way every extent's offset must still fit its field.
  std::uint64_t MovedBase(std::uint64_t sourceBase, std::int64_t firstSource,
                          const std::vector<std::uint64_t>& targets) const {
    const THEIFLocations& source = FSource.Meta.Locations;
    const std::int64_t moved =
        static_cast<std::int64_t>(sourceBase) + (static_cast<std::int64_t>(targets.front()) - firstSource);
    // Example: base 1000, extents at 0 and 50, new targets 900 and 950: moved is 1000 + (900 -
    // 1000) = 900, and the extents stay 0 and 50.
    const std::uint64_t base = sourceBase != 0 && moved >= 0 ? static_cast<std::uint64_t>(moved) : 0;
    // FieldLimit(0) is 0, so with no offset field every target must equal the base; with 4-byte
    // fields the limit is 2^32 - 1.
    const bool fits =
        base <= FieldLimit(source.BaseOffsetSize) && std::ranges::all_of(targets, [&](std::uint64_t target) {
          return target >= base && target - base <= FieldLimit(source.OffsetSize);
        });
    if (!fits) throw EPictureStructureError(messages::SHEIFOffsetFixed);
    return base;
  }

  const THEIFSource& FSource;
  const TCleaningRules& FRules;
  // Removed item IDs and 1-based property indexes, then the locations and new idat data the meta
  // writer reads.
  THEIFMetaChanges FChanges;
  // Removed file ranges, sorted and merged once FindRemovedBytes has run.
  std::vector<THEIFRange> FRemovedRanges;
  // Source-to-output moves of every kept file stretch, in source order.
  std::vector<TMovedRange> FMoved;
  // Moves within idat's data, filled only when idat loses bytes.
  std::vector<TMovedRange> FItemDataMoved;
  // Output offset of the next piece, counting kept and made bytes alike.
  std::int64_t FTarget = 0;
  // Where the meta placeholder starts in FCleaned.Bytes, for Run's final copy.
  std::ptrdiff_t FMetaAt = 0;
  TCleanedHead FCleaned;
};

}  // namespace

// The checks run in order, so an Exif item stays Exif even with a thmb reference, and any mime
// item, XMP among them, is metadata. A thumbnail needs its own thmb reference and must not be a
// dimg input; otherwise the item counts as picture.
THEIFItemRole HEIFItemRole(const THEIFMeta& meta, const THEIFItem& item) {
  if (item.Type == "Exif") return THEIFItemRole::hrExif;
  if (item.Type == "mime" || item.Type == "uri ") return THEIFItemRole::hrMetadata;
  if (HasReference(meta, "thmb", item.Id) && !IsDerivedFrom(meta, item.Id)) return THEIFItemRole::hrThumbnail;
  return THEIFItemRole::hrPicture;
}

// The primary item is checked first, so it stays whatever its role; pictures always stay.
bool HEIFItemRemoved(const THEIFMeta& meta, const THEIFItem& item, const TCleaningRules& rules) {
  if (meta.PrimaryItem == item.Id) return false;
  switch (HEIFItemRole(meta, item)) {
    case THEIFItemRole::hrExif:
      return true;
    case THEIFItemRole::hrMetadata:
    case THEIFItemRole::hrThumbnail:
      return rules.RemoveEverything;
    case THEIFItemRole::hrPicture:
      break;
  }
  return false;
}

// Starts at the item's infe box with size 0, which is the result for an item without an iloc
// entry. An in-file item takes its first extent's start; an idat item keeps the infe offset but
// gets its length within idat's data. The length is capped at INT64_MAX.
THEIFRange HEIFItemPlace(const THEIFSource& source, const THEIFItem& item) {
  THEIFRange place{item.Box.Offset, 0};
  const THEIFLocation* location = source.Meta.Location(item.Id);
  if (!location) return place;
  if (location->InFile()) {
    const std::vector<THEIFRange> ranges = FileRangesOf(*location, source.FileSize);
    if (!ranges.empty()) place.Offset = ranges[0].Offset;
  }
  place.Size = static_cast<std::int64_t>(
      std::min<std::uint64_t>(location->Length(source.Meta.SpaceOf(*location, source.FileSize)), INT64_MAX));
  return place;
}

bool HEIFPropertyRemoved(const THEIFBox& property, const TCleaningRules& rules) {
  return rules.RemoveEverything && property.Type == "udes";
}

THEIFSource ReadHEIFSource(TStream& stream) {
  TFileSignature first{};
  if (!IsHEIFSignature(ReadFileSignature(stream, first))) throw EPictureStructureError(messages::SNotHEIFFile);
  THEIFSource source;
  source.FileSize = stream.Size();
  source.Boxes = WalkHEIFBoxes(stream, 0, source.FileSize);
  const THEIFBox* meta = TopLevelMeta(source.Boxes);
  if (!meta) throw EPictureStructureError(messages::SHEIFNoItems);
  source.Meta = ReadHEIFMeta(stream, *meta);
  // The primary item is never removed, so one that is metadata would stay
  // in every cleaned file.
  for (const THEIFItem& item : source.Meta.Items) {
    if (item.Id == source.Meta.PrimaryItem && HEIFItemRole(source.Meta, item) != THEIFItemRole::hrPicture) {
      throw EPictureStructureError(messages::SHEIFPrimaryNotPicture);
    }
  }
  for (const THEIFLocation& location : source.Meta.Locations.Items) {
    // Called only for its check: a location reaching outside the file throws here, before cleaning
    // or scanning relies on it.
    if (location.InFile()) FileRangesOf(location, source.FileSize);
  }
  return source;
}

TCleanedHead CleanHEIF(const THEIFSource& source, const TCleaningRules& rules) {
  return THEIFPlan(source, rules).Run();
}

// Reads a 4-byte big-endian offset. Example: a 10-byte item with offset 6 gives an empty span, and
// offset 7 gives nullopt; size - 4 cannot wrap, as items under 4 bytes have already returned.
std::optional<std::span<const std::uint8_t>> HEIFExifTiff(std::span<const std::uint8_t> item) {
  if (item.size() < 4) return std::nullopt;
  const std::uint64_t offset =
      std::uint64_t{item[0]} << 24 | std::uint64_t{item[1]} << 16 | std::uint64_t{item[2]} << 8 | item[3];
  if (offset > item.size() - 4) return std::nullopt;
  return item.subspan(4 + static_cast<std::size_t>(offset));
}

// Only the first Exif item is used: the loop returns on it either way. Its TIFF data gets
// ExifHeader in front; without TIFF data the block is ExifHeader alone with a damage message.
// nullopt when no item is Exif.
std::optional<TFirstExifBlock> THEIFLayout::FirstExifBlock(TStream& source) const {
  for (const THEIFItem& item : Source().Meta.Items) {
    if (HEIFItemRole(Source().Meta, item) != THEIFItemRole::hrExif) continue;
    const std::vector<std::uint8_t> data = ReadHEIFItem(source, Source().Meta, item.Id, kMaxExifRead);
    const auto tiff = HEIFExifTiff(data);
    if (!tiff) return TFirstExifBlock{{ExifHeader.begin(), ExifHeader.end()}, messages::SDamageNoTiffData};
    std::vector<std::uint8_t> block(ExifHeader.size() + tiff->size());
    std::copy(ExifHeader.begin(), ExifHeader.end(), block.begin());
    std::copy(tiff->begin(), tiff->end(), block.begin() + ExifHeader.size());
    return TFirstExifBlock{std::move(block), {}};
  }
  return std::nullopt;
}

}  // namespace vorlanth
